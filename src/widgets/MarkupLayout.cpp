/*
 * Lays out parsed markup as lines of text and icon pieces inside a rectangle, and answers hit
 * tests and paints the result. BreakIntoLines turns the runs from ParseMarkup into TLine objects
 * whose pieces start at x = 0 and whose baselines are still relative to the line. The constructor
 * elides each line to the rectangle's width and stacks the lines from the top, or centred
 * vertically. It then aligns each line horizontally and moves every piece to absolute coordinates
 * in pieces_, which LinkAt and Paint read as they are. NaturalSize and LineHeight measure without
 * building a layout.
 */
#include "widgets/MarkupLayout.h"

#include "icons/IconImages.h"
#include "widgets/MarkupInks.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal SmallPointSize = 6; // <font size="6">: the notes star
constexpr QChar Ellipsis = u'\u2026';

// Small runs drop to SmallPointSize points, or keep their own size if it is already smaller. For
// pixel-sized fonts they drop to two thirds of the pixel size, never below 1: 12 px gives 8 px,
// and 1 px gives 0, which becomes 1. Bold and underline are only ever added to the base font,
// never removed, and any link underlines its run.
QFont FontOf(const QFont& base, const TMarkupStyle& style)
{
    QFont font = base;
    if (style.smallFont) {
        if (base.pointSizeF() > 0)
            font.setPointSizeF(std::min(SmallPointSize, base.pointSizeF()));
        else
            font.setPixelSize(std::max(1, base.pixelSize() * 2 / 3));
    }
    font.setBold(base.bold() || style.bold);
    font.setUnderline(base.underline() || style.link.has_value());
    return font;
}

// One line, its pieces placed from x = 0 and their baselines and tops still relative.
struct TLine {
    QList<TMarkupPiece> pieces;
    // Running x at which the next piece starts; after Elide it is the right edge of the last kept
    // piece.
    qreal width = 0;
    // Tallest text ascent and descent on the line. BreakIntoLines seeds them with the base font,
    // so a blank line still has a text line's height.
    qreal ascent = 0;
    qreal descent = 0;
    bool hasImage = false;

    qreal Height() const
    {
        // A line holding an image is at least IconSize tall even when its text is shorter.
        return std::max(ascent + descent, hasImage ? qreal(TIconImages::IconSize) : 0);
    }

    void AddText(const QString& text, const QFont& font, const TMarkupStyle& style)
    {
        const QFontMetricsF metrics(font);
        // Each text piece starts at the running width, spans the full font height from top 0, and
        // stores its own ascent as its baseline, which the constructor later uses to put every
        // piece of the line on one baseline.
        TMarkupPiece piece{TMarkupPiece::TKind::Text,
                           text,
                           -1,
                           font,
                           style.color,
                           style.link,
                           QRectF(width, 0, metrics.horizontalAdvance(text), metrics.height()),
                           metrics.ascent()};
        width += piece.rect.width();
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        pieces.append(piece);
    }

    void AddImage(int image, const TMarkupStyle& style)
    {
        width = std::ceil(width); // images stand on whole pixels
        constexpr qreal size = TIconImages::IconSize;
        // The piece carries only the image index, with no text and a zero baseline, because images
        // are placed by their top.
        pieces.append({TMarkupPiece::TKind::Image, QString(), image, QFont(), style.color,
                       style.link, QRectF(width, 0, size, size), 0});
        width += size;
        hasImage = true;
    }

    // Cuts the line to the width, ending it in an ellipsis. False when it fits as it is.
    bool Elide(qreal available, const QFont& font)
    {
        // Pieces are walked left to right, and each is kept while its right edge plus an ellipsis
        // still fits. The first that does not fit is shortened if it is text or replaced by an
        // ellipsis if it is an image, and everything after it is dropped.
        if (width <= available)
            return false;
        QList<TMarkupPiece> kept;
        for (TMarkupPiece piece : pieces) {
            // Images have no font of their own, so their ellipsis is measured in the base font.
            const QFontMetricsF metrics(piece.kind == TMarkupPiece::TKind::Text ? piece.font
                                                                                : font);
            const qreal start = piece.rect.left();
            const qreal ellipsis = metrics.horizontalAdvance(Ellipsis);
            if (piece.rect.right() + ellipsis <= available) {
                kept.append(piece);
                continue;
            }
            if (piece.kind == TMarkupPiece::TKind::Text) {
                // A text that fits only without the ellipsis still gives up its end for it.
                const qreal room = std::min(available - start, piece.rect.width() - 0.5);
                // elidedText returns the text unchanged when it fits within room, so room is
                // capped half a pixel below the piece's width. Example: a 40-wide piece at x 60
                // with 100 available gets room min(40, 39.5) = 39.5.
                piece.text = metrics.elidedText(piece.text, Qt::ElideRight, room);
                piece.rect.setWidth(metrics.horizontalAdvance(piece.text));
            } else {
                // The ellipsis that replaces an image has no link, so LinkAt no longer finds the
                // image there.
                piece = {TMarkupPiece::TKind::Text,
                         QString(Ellipsis),
                         -1,
                         font,
                         piece.color,
                         std::nullopt,
                         QRectF(start, 0, ellipsis, metrics.height()),
                         metrics.ascent()};
            }
            // The piece is dropped if elidedText left nothing, or if even the result runs past the
            // width because the piece starts too near the edge.
            if (!piece.text.isEmpty() && piece.rect.right() <= available)
                kept.append(piece);
            break;
        }
        pieces = kept;
        // An emptied line gets width 0, so alignment gives it all the spare space.
        width = kept.isEmpty() ? 0 : kept.last().rect.right();
        return true;
    }
};

// The result always has at least one line. Each LineBreak adds a new line, so n breaks give n + 1
// lines, and texts and images always go onto the last line.
QList<TLine> BreakIntoLines(QStringView markup, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const TLine empty{{}, 0, metrics.ascent(), metrics.descent(), false};
    QList<TLine> lines{empty};
    for (const TMarkupRun& run : ParseMarkup(markup)) {
        switch (run.kind) {
        case TMarkupRun::TKind::LineBreak:
            lines.append(empty);
            break;
        case TMarkupRun::TKind::Image:
            lines.last().AddImage(run.image, run.style);
            break;
        case TMarkupRun::TKind::Text:
            lines.last().AddText(run.text, FontOf(font, run.style), run.style);
            break;
        }
    }
    return lines;
}

} // namespace

TMarkupLayout::TMarkupLayout(QStringView markup, const QFont& font, const QRectF& rect,
                             Qt::Alignment alignment)
{
    QList<TLine> lines = BreakIntoLines(markup, font);
    qreal height = 0;
    for (TLine& line : lines) {
        // Elide is called before the ||, so every line is elided even after elided_ has become
        // true.
        elided_ = line.Elide(rect.width(), font) || elided_;
        height += line.Height();
    }
    qreal top = rect.top();
    // The offset is negative when the lines are taller than the rectangle, so they spill evenly
    // above and below it.
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    for (const TLine& line : lines) {
        // Clamped at 0 for a line wider than the rectangle. A 150-wide line in a 200-wide
        // rectangle gets left + 25 when centred and left + 50 when right-aligned.
        const qreal spare = std::max<qreal>(0, rect.width() - line.width);
        qreal left = rect.left();
        if (alignment & Qt::AlignHCenter)
            left += spare / 2;
        else if (alignment & Qt::AlignRight)
            left += spare;
        // Rounding the line start keeps images on whole pixels, since AddImage already put their x
        // on whole numbers.
        left = std::round(left);
        const qreal lineHeight = line.Height();
        // Text is centred in the line's height: in a 16-high line with ascent 9 and descent 3, the
        // baseline is top + 2 + 9.
        const qreal baseline = top + (lineHeight - line.ascent - line.descent) / 2 + line.ascent;
        const qreal imageTop = std::round(top + (lineHeight - TIconImages::IconSize) / 2);
        for (TMarkupPiece piece : line.pieces) {
            if (piece.kind == TMarkupPiece::TKind::Image) {
                piece.rect.moveTo(left + piece.rect.left(), imageTop);
            } else {
                // The rect's top is placed so that the piece's own ascent ends on the shared
                // baseline, and that absolute baseline then replaces the ascent.
                piece.rect.moveTo(left + piece.rect.left(), baseline - piece.baseline);
                piece.baseline = baseline;
            }
            pieces_.append(piece);
        }
        top += lineHeight;
    }
}

// Measures every line without any rectangle or elision: the width is the widest line and the
// height is the sum of the line heights.
QSizeF TMarkupLayout::NaturalSize(QStringView markup, const QFont& font)
{
    QSizeF size;
    for (const TLine& line : BreakIntoLines(markup, font))
        size = QSizeF(std::max(size.width(), line.width), size.height() + line.Height());
    return size;
}

// At least IconSize, so a line holding an icon fits.
qreal TMarkupLayout::LineHeight(const QFont& font)
{
    return std::max<qreal>(QFontMetricsF(font).height(), TIconImages::IconSize);
}

std::optional<QString> TMarkupLayout::LinkAt(const QPointF& point) const
{
    // The first piece in layout order that contains the point wins, and pieces without a link are
    // skipped.
    for (const TMarkupPiece& piece : pieces_) {
        if (piece.link && piece.rect.contains(point))
            return piece.link;
    }
    return std::nullopt;
}

void TMarkupLayout::Paint(QPainter& painter, const TMarkupInks& inks,
                          const TIconImages& icons) const
{
    // Pen and font changes stay between save and restore, so the caller's painter comes back
    // unchanged.
    painter.save();
    // The device's pixel ratio is passed to icons.Pixmap together with each image index.
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const TMarkupPiece& piece : pieces_) {
        if (piece.kind == TMarkupPiece::TKind::Image) {
            painter.drawPixmap(piece.rect.topLeft(), icons.Pixmap(piece.image, ratio));
            continue;
        }
        // A link in the default colour takes the link ink, while a link with a colour of its own
        // keeps that colour.
        const bool plainLink = piece.link && piece.color == TMarkupColor::Default;
        painter.setPen(plainLink ? inks.link : MarkupInk(piece.color, inks));
        painter.setFont(piece.font);
        painter.drawText(QPointF(piece.rect.left(), piece.baseline), piece.text);
    }
    painter.restore();
}
