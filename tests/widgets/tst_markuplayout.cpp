/*
 * Tests how TMarkupLayout splits view markup into text and image pieces, places them, finds the
 * link under a point and elides each line to a width, and how TMarkupDelegate paints that same
 * layout into a view cell. Describe turns a layout into short strings so each data row can state
 * its expected pieces in one line. PaintCell renders a one-cell model through the delegate into an
 * image at a chosen device pixel ratio, so pixel scans can find icons and measure ink against its
 * ground. initTestCase sets the Fusion style before any test paints.
 */
#include "icons/IconImages.h"
#include "widgets/ColourScheme.h"
#include "widgets/CoreItemModel.h"
#include "widgets/MarkupDelegate.h"
#include "widgets/MarkupInks.h"
#include "widgets/MarkupLayout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The pieces in a form tables can spell: text, or #N for image N, with what is special about
// it in braces.
QStringList Describe(const TMarkupLayout& layout)
{
    // Lines without images are all one height.
    const qreal lineHeight = QFontMetricsF(QFont()).height();
    // The line counter and the pieces list grow together: each line that a piece skips past adds
    // one "/" before that piece.
    QStringList pieces;
    int line = 0;
    for (const TMarkupPiece& piece : layout.Pieces()) {
        for (; line < int(piece.rect.center().y() / lineHeight); ++line)
            pieces.append(u"/"_s);
        QStringList traits;
        if (piece.kind == TMarkupPiece::TKind::Text && piece.font.bold())
            traits.append(u"bold"_s);
        // Small means smaller than the default font, which is what a <font size="6"> piece turns
        // into in the first data row.
        if (piece.kind == TMarkupPiece::TKind::Text &&
            piece.font.pointSizeF() < QFont().pointSizeF())
            traits.append(u"small"_s);
        // Indexed by the colour's integer value, so these names must follow the order of
        // TMarkupColor. Position 0 stands for Default and is never looked up.
        const QStringList colours{QString(), u"black"_s, u"silver"_s, u"red"_s, u"green"_s};
        if (piece.color != TMarkupColor::Default)
            traits.append(colours.at(int(piece.color)));
        // The link is optional and is read only when it is set.
        if (piece.link)
            traits.append(u"link="_s + *piece.link);
        const QString what = piece.kind == TMarkupPiece::TKind::Image
                                 ? u'#' + QString::number(piece.image)
                                 : piece.text;
        // Traits are joined in the order they were added, for example "Garden{bold,link=nil}".
        pieces.append(traits.isEmpty() ? what : what + u'{' + traits.join(u',') + u'}');
    }
    return pieces;
}

// A 600 by 40 rect at the origin. It is wide enough that none of the pieces rows gets elided, and
// its top at 0 lets Describe count lines from zero.
const QRectF Wide(0, 0, 600, 40);

} // namespace

// The one layout of view markup that painting and the link hit test share, and the delegate
// that paints it into the views.
class TestMarkupLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void pieces_data();
    void pieces();
    void linkHit_data();
    void linkHit();
    void elision_data();
    void elision();

    void delegate_drawsIconsWhereTheMarkupPutsThem_data();
    void delegate_drawsIconsWhereTheMarkupPutsThem();
    void delegate_inkStaysReadable_data();
    void delegate_inkStaysReadable();

private:
    QImage PaintCell(const QString& markup, qreal ratio, const QPalette& palette, bool selected,
                     const QFont& font = QFont()) const;

    // The one icon set that every delegate built here draws from.
    TIconImages icons_;
};

void TestMarkupLayout::initTestCase()
{
    // Fixes the widget style so pixel checks do not depend on the platform's default style.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
}

void TestMarkupLayout::pieces_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("pieces");

    // An image tag, a colour tag and a small-font tag each become their own piece, and the spaces
    // between them stay as plain text pieces.
    QTest::newRow("outline node")
        << u"<img src=\"idx:0\"> <font color=\"clBlack\">Paint</font> <font size=\"6\">*</font>"_s
        << QStringList{u"#0"_s, u" "_s, u"Paint{black}"_s, u" "_s, u"*{small}"_s};
    QTest::newRow("done link and overdue date")
        << u"<a href=\"done\"><img src=\"idx:5\"></a><font color=\"clRed\">3/1/2026</font>"_s
        << QStringList{u"#5{link=done}"_s, u"3/1/2026{red}"_s};
    QTest::newRow("bold link in a label")
        << u"Importance for project <a href=\"nil\"><b>Garden</b></a>"_s
        << QStringList{u"Importance for project "_s, u"Garden{bold,link=nil}"_s};
    QTest::newRow("line breaks") << u"Items: 3<br><br>Tasks: 1<br>"_s
                                 << QStringList{u"Items: 3"_s, u"/"_s, u"/"_s, u"Tasks: 1"_s};
    // User text is shown as typed: nothing but the six constructs is markup.
    QTest::newRow("an image that is no icon")
        << u"<img src=x onerror=alert(1)>"_s << QStringList{u"<img src=x onerror=alert(1)>"_s};
    // An index that names no icon leaves the whole tag as literal text.
    QTest::newRow("an index past the icon list")
        << u"<img src=\"idx:17\">"_s << QStringList{u"<img src=\"idx:17\">"_s};
    QTest::newRow("rich text tags")
        << u"<i>x</i> <u>y</u> <table>"_s << QStringList{u"<i>x</i> <u>y</u> <table>"_s};
    QTest::newRow("entities stay entities")
        << u"&lt;b&gt; &amp; &#65;"_s << QStringList{u"&lt;b&gt; &amp; &#65;"_s};
    // Without its closing tag the bold stays literal text, and no piece is made bold.
    QTest::newRow("an unclosed bold") << u"<b>bold"_s << QStringList{u"<b>bold"_s};
    // Only the colour names the layout knows become colours. A plain "red" leaves the tag as text.
    QTest::newRow("an unknown colour")
        << u"<font color=\"red\">x</font>"_s << QStringList{u"<font color=\"red\">x</font>"_s};
}

void TestMarkupLayout::pieces()
{
    QFETCH(QString, markup);
    QFETCH(QStringList, pieces);

    // AlignTop keeps the first line at y 0, which Describe's line count relies on.
    QCOMPARE(Describe(TMarkupLayout(markup, QFont(), Wide, Qt::AlignTop)), pieces);
}

void TestMarkupLayout::linkHit_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QStringList>("hits"); // at each piece's centre, "-" for none

    QTest::newRow("done link before the name")
        << u"<a href=\"done\"><img src=\"idx:5\"></a> Buy paint"_s << 600.0
        << QStringList{u"done"_s, u"-"_s};
    QTest::newRow("text link after text")
        << u"Importance for project <a href=\"nil\"><b>Garden</b></a>"_s << 600.0
        << QStringList{u"-"_s, u"nil"_s};
    // At 80 px the text fills the width and the linked image after it is elided away. Only one
    // piece is left, and it carries no link.
    QTest::newRow("a link cut away is no link")
        << u"Buy paint for the fence and the gate<a href=\"done\"><img src=\"idx:5\"></a>"_s << 80.0
        << QStringList{u"-"_s};
}

void TestMarkupLayout::linkHit()
{
    QFETCH(QString, markup);
    QFETCH(qreal, width);
    QFETCH(QStringList, hits);
    // The rect starts at (10, 5), so the pieces and LinkAt both work in the rect's own coordinates
    // and not from the origin.
    const TMarkupLayout layout(markup, QFont(), QRectF(10, 5, width, 30));

    QStringList found;
    for (const TMarkupPiece& piece : layout.Pieces())
        found.append(layout.LinkAt(piece.rect.center()).value_or(u"-"_s));
    QCOMPARE(found, hits);
    const QRectF last = layout.Pieces().last().rect;
    // Points 5 px to the right of and below the last piece hit nothing, so a link covers only its
    // own piece rect.
    QCOMPARE(layout.LinkAt(QPointF(last.right() + 5, last.center().y())), std::nullopt);
    QCOMPARE(layout.LinkAt(QPointF(last.center().x(), last.bottom() + 5)), std::nullopt);
}

void TestMarkupLayout::elision_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("elided");
    QTest::addColumn<QString>("ending"); // of the last piece, or #N for an image

    QTest::newRow("fits") << u"<img src=\"idx:0\">Paint"_s << 300.0 << false << u"Paint"_s;
    QTest::newRow("text cut") << u"<img src=\"idx:0\">Buy paint for the fence and the gate"_s
                              << 90.0 << true << u"\u2026"_s;
    // The image at the end does not fit, so it is dropped and the text before it ends in the
    // ellipsis instead.
    QTest::newRow("image cut") << u"Paint the fence<img src=\"idx:7\">"_s << 100.0 << true
                               << u"\u2026"_s;
    // The first line is cut while "Tasks: 1" on the second line fits whole. The layout still
    // reports itself as elided.
    QTest::newRow("each line on its own")
        << u"Items: 1234567890 (1234567890 active)<br>Tasks: 1"_s << 100.0 << true << u"Tasks: 1"_s;
}

void TestMarkupLayout::elision()
{
    QFETCH(QString, markup);
    QFETCH(qreal, width);
    QFETCH(bool, elided);
    QFETCH(QString, ending);
    // A left edge of 4 makes the bounds check catch any piece that is placed from 0 instead of
    // from the rect.
    const QRectF rect(4, 0, width, 60);

    const TMarkupLayout layout(markup, QFont(), rect, Qt::AlignTop);

    QCOMPARE(layout.IsElided(), elided);
    const TMarkupPiece& last = layout.Pieces().last();
    // An image piece is matched by its number and a text piece by its ending.
    QVERIFY(last.kind == TMarkupPiece::TKind::Image ? ending == u'#' + QString::number(last.image)
                                                    : last.text.endsWith(ending));
    for (const TMarkupPiece& piece : layout.Pieces())
        QVERIFY(piece.rect.left() >= rect.left() && piece.rect.right() <= rect.right() + 0.01);
}

QImage TestMarkupLayout::PaintCell(const QString& markup, qreal ratio, const QPalette& palette,
                                   bool selected, const QFont& font) const
{
    // The delegate reads the markup from MarkupRole of this single cell.
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), markup, MarkupRole);
    TMarkupDelegate delegate(icons_);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 24);
    option.font = font;
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    // With this set, a selected cell is painted with its highlight. The ink test expects that
    // highlight to reach the cell's right edge.
    option.showDecorationSelected = true;

    // The image is sized in device pixels, logical size times ratio, for example 240 by 24 becomes
    // 480 by 48 at 2.0. The device pixel ratio lets the delegate keep painting in logical pixels.
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Pixels the delegate leaves alone keep the palette's Base colour.
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

void TestMarkupLayout::delegate_drawsIconsWhereTheMarkupPutsThem_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

// The goal icon is red, the tick of the done icon green: each must stand where its tag stands
// in the text, at any scale, and the hit test must find the link where the tick is drawn.
void TestMarkupLayout::delegate_drawsIconsWhereTheMarkupPutsThem()
{
    // Each ratio repeats the same layout and position checks in logical pixels.
    QFETCH(qreal, ratio);
    const QString markup =
        u"<img src=\"idx:2\"> Goal <a href=\"done\"><img src=\"idx:6\"></a> end"_s;
    const QImage image = PaintCell(markup, ratio, QApplication::palette(), false);

    // Bounding boxes, in logical pixels, of the pixels near a colour.
    const auto boxOf = [&image, ratio](QRgb target) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const QColor wanted(target);
                // A pixel counts as the target when the sum of its channel differences is under
                // 60. Dividing by ratio maps device pixels back to logical ones, so at 2.0 pixel
                // (20, 10) lands on (10, 5).
                if (std::abs(pixel.red() - wanted.red()) +
                        std::abs(pixel.green() - wanted.green()) +
                        std::abs(pixel.blue() - wanted.blue()) <
                    60)
                    box |= QRect(int(x / ratio), int(y / ratio), 1, 1);
            }
        }
        return box;
    };
    const QRect red = boxOf(0xDC2626);
    const QRect green = boxOf(0x16A34A);
    QVERIFY(!red.isEmpty());
    QVERIFY(!green.isEmpty());

    const int margin = 3; // the delegate's, before the markup
    // The text " Goal " is the only thing between the two icons, so its advance sets the done
    // icon's x.
    const qreal textWidth = QFontMetricsF(QFont()).horizontalAdvance(u" Goal "_s);
    // The icons are centred vertically in the 24 px cell.
    const int iconTop = (24 - TIconImages::IconSize) / 2;
    const QRect goalIcon(margin, iconTop, TIconImages::IconSize, TIconImages::IconSize);
    // The done icon starts after the margin, the goal icon and the text width rounded up. A
    // coloured box outside that square means painting and layout disagree.
    const QRect doneIcon(margin + TIconImages::IconSize + int(std::ceil(textWidth)), iconTop,
                         TIconImages::IconSize, TIconImages::IconSize);
    QVERIFY2(goalIcon.contains(red), qPrintable(QDebug::toString(red)));
    QVERIFY2(doneIcon.contains(green), qPrintable(QDebug::toString(green)));

    // A fresh model and option with the same rect give the delegate's hit test the same layout
    // that painting used. The green centre is in logical pixels, as LinkAt expects.
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), markup, MarkupRole);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 240, 24);
    TMarkupDelegate delegate(icons_);
    QCOMPARE(delegate.LinkAt(option, model.index(0, 0), green.center()), u"done"_s);
    // The goal icon is not inside a link, so its centre finds none.
    QCOMPARE(delegate.LinkAt(option, model.index(0, 0), red.center()), std::nullopt);
}

void TestMarkupLayout::delegate_inkStaysReadable_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("colour");

    // Three schemes, each crossed with plain and selected, and with three colour names, give 18
    // rows.
    for (const int scheme : {0, 1, 5}) {
        for (const bool selected : {false, true}) {
            for (const QString& colour : {u"clBlack"_s, u"clRed"_s, u"clGreen"_s}) {
                QTest::addRow("%d %s %s", scheme, selected ? "selected" : "plain",
                              qPrintable(colour))
                    << scheme << selected << colour;
            }
        }
    }
}

// Black on the dark scheme would vanish: what reaches the screen must stand out from its ground.
void TestMarkupLayout::delegate_inkStaysReadable()
{
    QFETCH(int, scheme);
    QFETCH(bool, selected);
    QFETCH(QString, colour);
    const QPalette palette = ColourSchemePalette(scheme);
    QFont font;
    // A large bold font gives the glyphs many pixels to measure.
    font.setPixelSize(18);
    font.setBold(true);

    const QImage image =
        PaintCell(u"<font color=\"" + colour + u"\">MMMM</font>", 1, palette, selected, font);

    // The ground is sampled near the right edge, and it must be the highlight when the cell is
    // selected and Base otherwise.
    const QColor ground = image.pixelColor(image.width() - 2, image.height() / 2);
    QCOMPARE(ground, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    // The best ratio starts at 1. The highest ratio found against the ground in the first 60
    // columns must reach 3.
    qreal best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 60; ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), ground));
    }
    QVERIFY2(best >= 3, qPrintable(QString::number(best)));
}

// Creates the application and runs every slot. The moc include is needed because the Q_OBJECT
// class lives in this file.
QTEST_MAIN(TestMarkupLayout)
#include "tst_markuplayout.moc"
