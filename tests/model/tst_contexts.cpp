/*
 * Tests the context list of a TTestCore: the built-in Anywhere context, ordering by name, lookups
 * by id, markup and row, inclusion between contexts, and the commands that change them. Most tests
 * call Reset and then ReadContexts, which adds each name and sorts it in as a data file would. The
 * list therefore starts with Anywhere, followed by the read names in name order. Tests that need
 * more reach the tasks, the sub-context pairs and the data file's modified flag through the same
 * core.
 */
#include "ModelFixture.h"

#include "datafile/DataFile.h"
#include "languages/LanguagesEngine.h"
#include "model/ContextCommands.h"
#include "model/Contexts.h"
#include "model/SubContexts.h"
#include "platform/Error.h"
#include "platform/Guid.h"
#include "support/TestCore.h"
#include "views/Chooser.h"

#include <QtTest>

// Contexts: the built-in Anywhere context, the order by name, lookups, choosers and replacing a
// context before it goes.
class TstContexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reset_leavesOnlyAnywhere_data();
    void reset_leavesOnlyAnywhere();
    void add_appendsNewPlace_data();
    void add_appendsNewPlace();
    void insertSorted_data();
    void insertSorted();
    void setTypeText_data();
    void setTypeText();
    void markupAndIcon_data();
    void markupAndIcon();
    void quickLetter_data();
    void quickLetter();
    void setName_refreshesItsRows();
    void lookups();
    void findById_followsTheList();
    void matches_data();
    void matches();

    void replaceAndDelete_movesItemsAndDropsPairs();
    void replaceAndDelete_refusesItselfAndAnywhere();
    void commands_markModifiedOnlyWhenSomethingChanged();
    void commands_refuseToLoseAContext();
    void fillChooser_data();
    void fillChooser();
    void selectInChooser_data();
    void selectInChooser();
};

namespace {

// Reads a data file's contexts: appended, named, typed and sorted one by one.
QList<TKavContext*> ReadContexts(TContexts& contexts, const QStringList& names)
{
    QList<TKavContext*> read;
    for (const QString& name : names) {
        TKavContext* context = contexts.Add();
        context->SetName(name);
        // InsertSorted must come after SetName because it places the context by its name; Add
        // alone leaves the context appended at the end.
        contexts.InsertSorted(*context);
        // Returned in file order, not list order, so callers pick contexts by the position of
        // their name in the argument.
        read.append(context);
    }
    return read;
}

QStringList NamesOf(const TContexts& contexts)
{
    QStringList names;
    // Walks by index through Get, so the result is the list order with Anywhere at index 0.
    for (int index = 0; index < contexts.Count(); ++index)
        names.append(contexts.Get(index)->Name());
    return names;
}

class TRecordingContextRow final : public IContextRow {
public:
    // Calls are recorded as text in the order they arrive, so a test checks both what a context
    // pushed to its row and in which sequence.
    void SetCaption(const QString& caption) override { calls.append(u"caption " + caption); }
    void SetImageIndex(int index) override { calls.append(u"image " + QString::number(index)); }
    QStringList calls;
};

} // namespace

void TstContexts::reset_leavesOnlyAnywhere_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << TLanguage::English << u"Anywhere"_qs;
    QTest::newRow("Czech") << TLanguage::Czech << u"Kdekoliv"_qs;
}

void TstContexts::reset_leavesOnlyAnywhere()
{
    QFETCH(TLanguage, language);
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    // A fresh core holds no contexts at all; Anywhere appears only when Reset runs.
    QCOMPARE(contexts.Count(), 0);
    test.core().LanguagesEngine()->SetLanguage(language);
    contexts.Reset();
    ReadContexts(contexts, {u"Office"_qs});
    // The second Reset drops Office again and recreates Anywhere, named in the language set
    // before.
    contexts.Reset();

    QCOMPARE(contexts.Count(), 1);
    const TKavContext* anywhere = contexts.Get(0);
    // The Anywhere id is a fixed text, the same after every Reset and in every language.
    QCOMPARE(anywhere->IdText(), u"{AC378A1A-C28D-4D18-8C75-43BE352DB025}"_qs);
    QCOMPARE(anywhere->IdText(), TContexts::AnywhereId());
    QCOMPARE(anywhere->ContextType(), TContextType::Anywhere);
    QTEST(anywhere->Name(), "name");

    // After a switch of language the caption refresh renames it.
    test.core().LanguagesEngine()->SetLanguage(language == TLanguage::Czech ? TLanguage::English
                                                                            : TLanguage::Czech);
    // Switching the language alone does not rename it; RefreshAnywhereName has to be called.
    contexts.RefreshAnywhereName();
    QCOMPARE(anywhere->Name(), language == TLanguage::Czech ? u"Anywhere"_qs : u"Kdekoliv"_qs);
}

void TstContexts::add_appendsNewPlace_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << TLanguage::English << u"New context"_qs;
    QTest::newRow("Czech") << TLanguage::Czech << u"Nový kontext"_qs;
}

void TstContexts::add_appendsNewPlace()
{
    QFETCH(TLanguage, language);
    TTestCore test;
    test.core().LanguagesEngine()->SetLanguage(language);
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    ReadContexts(contexts, {u"Zoo"_qs, u"Attic"_qs});

    const TKavContext* added = contexts.Add();
    // The list is Anywhere, Attic, Zoo, so index 3 shows that Add appends after them without
    // sorting.
    QCOMPARE(contexts.IndexOf(added), 3);
    QCOMPARE(added->ContextType(), TContextType::Place);
    QTEST(added->Name(), "name");
    QVERIFY(!added->Id().isNull());
    // Get(1) is Attic; the new context gets a fresh id of its own.
    QVERIFY(added->Id() != contexts.Get(1)->Id());
}

void TstContexts::insertSorted_data()
{
    QTest::addColumn<QStringList>("fileOrder");
    QTest::addColumn<QStringList>("listOrder");
    QTest::newRow("ignoring case") << QStringList({u"work"_qs, u"Errands"_qs, u"home"_qs})
                                   << QStringList({u"Errands"_qs, u"home"_qs, u"work"_qs});
    // AAA would sort before Anywhere, but Anywhere keeps index 0 and never takes part in sorting.
    QTest::newRow("Anywhere keeps the first place")
        << QStringList({u"zoo"_qs, u"AAA"_qs}) << QStringList({u"AAA"_qs, u"zoo"_qs});
    QTest::newRow("already sorted")
        << QStringList({u"a"_qs, u"b"_qs, u"c"_qs}) << QStringList({u"a"_qs, u"b"_qs, u"c"_qs});
    QTest::newRow("reversed") << QStringList({u"c"_qs, u"b"_qs, u"a"_qs})
                              << QStringList({u"a"_qs, u"b"_qs, u"c"_qs});
    // Names equal apart from case count as equal and keep the order they were read in, so the
    // order is stable.
    QTest::newRow("equal names keep the file order")
        << QStringList({u"home"_qs, u"Errands"_qs, u"Home"_qs, u"HOME"_qs})
        << QStringList({u"Errands"_qs, u"home"_qs, u"Home"_qs, u"HOME"_qs});
    // The empty name sorts first, 10 comes before 9 because digits compare as characters, and
    // accented letters sort with their plain letters, so ábc precedes abd and Žofie precedes zoo.
    QTest::newRow("accents and numbers")
        << QStringList({u"Žofie"_qs, u"zoo"_qs, u"ábc"_qs, u"abd"_qs, u"10"_qs, u"9"_qs, u""_qs})
        << QStringList({u""_qs, u"10"_qs, u"9"_qs, u"ábc"_qs, u"abd"_qs, u"Žofie"_qs, u"zoo"_qs});
}

// One by one as the format describes it, and in one sort as the reader does it: the same order.
void TstContexts::insertSorted()
{
    QFETCH(QStringList, fileOrder);
    QFETCH(QStringList, listOrder);
    TTestCore test;
    test.core().LanguagesEngine()->SetLanguage(TLanguage::English);
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    ReadContexts(contexts, fileOrder);
    QCOMPARE(NamesOf(contexts), QStringList({u"Anywhere"_qs}) + listOrder);

    contexts.Reset();
    // Second way: every name is appended unsorted, then one SortByName call orders everything
    // after Anywhere.
    for (const QString& name : std::as_const(fileOrder))
        contexts.Add()->SetName(name);
    contexts.SortByName();
    QCOMPARE(NamesOf(contexts), QStringList({u"Anywhere"_qs}) + listOrder);
}

// The index by id follows every change of the list and of an id, and a repeated id finds the
// context that stands first.
void TstContexts::findById_followsTheList()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    // The list is now Anywhere, A, B, C, while read keeps the file order C, B, A.
    const QList<TKavContext*> read = ReadContexts(contexts, {u"C"_qs, u"B"_qs, u"A"_qs});
    TKavContext& c = *read.at(0);
    TKavContext& b = *read.at(1);
    TKavContext& a = *read.at(2);
    const QUuid first = c.Id();
    const QUuid shared = QUuid::createUuid();

    c.SetId(shared);
    // C's old id is no longer found once it changes, so the index follows SetId.
    QCOMPARE(contexts.FindById(first), nullptr);
    QCOMPARE(contexts.FindById(shared), &c);
    b.SetId(shared);
    QCOMPARE(contexts.FindById(shared), &b); // B stands before C
    // SetIdText with the registry text of the same id counts as that id; A stands at index 1,
    // ahead of B, so A now wins.
    a.SetIdText(Guid::ToRegistryText(shared));
    QCOMPARE(contexts.FindById(shared), &a);
    // Replacing A by Anywhere removes A, so B is again the first holder of the shared id, and then
    // C once B goes.
    contexts.ReplaceAndDelete(a, *contexts.Get(0));
    QCOMPARE(contexts.FindById(shared), &b);
    contexts.ReplaceAndDelete(b, *contexts.Get(0));
    QCOMPARE(contexts.FindById(shared), &c);
    QCOMPARE(contexts.FindByIdText(Guid::ToRegistryText(shared)), &c);

    contexts.Reset();
    QCOMPARE(contexts.FindById(shared), nullptr);
    // After Reset only Anywhere remains, and its fixed GUID finds it.
    QCOMPARE(contexts.FindById(TContexts::AnywhereGuid()), contexts.Get(0));
}

void TstContexts::setTypeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TContextType>("type");
    QTest::newRow("Person") << u"Person"_qs << TContextType::Person;
    QTest::newRow("Computer") << u"Computer"_qs << TContextType::Computer;
    QTest::newRow("Phone") << u"Phone"_qs << TContextType::Phone;
    QTest::newRow("Place") << u"Place"_qs << TContextType::Place;
    QTest::newRow("Anywhere is a Place") << u"Anywhere"_qs << TContextType::Place;
    QTest::newRow("lower case is a Place") << u"person"_qs << TContextType::Place;
}

void TstContexts::setTypeText()
{
    QFETCH(QString, text);
    TTestCore test;
    TKavContext* context = test.core().Contexts()->Add();
    // Starting as Phone makes the fallback visible: any text that is not exactly a type name,
    // including Anywhere and a lower-case person, sets Place and does not keep the old type.
    context->SetContextType(TContextType::Phone);
    context->SetTypeText(text);
    QTEST(context->ContextType(), "type");
    // TypeName must agree with the name of the stored type.
    QCOMPARE(context->TypeName(), ContextTypeName(context->ContextType()));
}

void TstContexts::markupAndIcon_data()
{
    QTest::addColumn<TContextType>("type");
    QTest::addColumn<int>("image");
    QTest::newRow("Place") << TContextType::Place << 13;
    QTest::newRow("Person") << TContextType::Person << 15;
    QTest::newRow("Computer") << TContextType::Computer << 14;
    QTest::newRow("Phone") << TContextType::Phone << 16;
    QTest::newRow("Anywhere") << TContextType::Anywhere << 12;
}

void TstContexts::markupAndIcon()
{
    QFETCH(TContextType, type);
    QFETCH(int, image);
    TTestCore test;
    TKavContext* context = test.core().Contexts()->Add();
    context->SetContextType(type);
    context->SetName(u"Anna"_qs);
    QCOMPARE(context->IconIndex(), image);
    // Markup is an image tag holding the icon index, then a space and the name; for a Place named
    // Anna the data gives index 13.
    QCOMPARE(context->Markup(), u"<img src=\"idx:" + QString::number(image) + u"\"> Anna");
}

void TstContexts::quickLetter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    // The quick letter is the first character that is neither a blank nor an at sign; when there
    // is none, the result is an empty string.
    QTest::newRow("plain") << u"Work"_qs << u"W"_qs;
    QTest::newRow("at sign") << u"@home"_qs << u"h"_qs;
    QTest::newRow("blank, at sign") << u" @Office"_qs << u"O"_qs;
    QTest::newRow("only blanks") << u"   "_qs << QString();
    QTest::newRow("only at signs and blanks") << u"@ @"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
    // A character outside the basic plane takes two UTF-16 units, and both must come back
    // together.
    QTest::newRow("a letter beyond the basic plane") << u"@\U0001F3E0 home"_qs << u"\U0001F3E0"_qs;
}

void TstContexts::quickLetter()
{
    QFETCH(QString, name);
    TTestCore test;
    TKavContext* context = test.core().Contexts()->Add();
    context->SetName(name);
    QTEST(context->QuickLetter(), "letter");
}

void TstContexts::setName_refreshesItsRows()
{
    TTestCore test;
    TKavContext* context = test.core().Contexts()->Add();
    // Computer, so the image call carries 14, the index the icon rows above give that type.
    context->SetContextType(TContextType::Computer);
    TRecordingContextRow row;
    context->SetSubContextsRow(&row);
    context->SetName(u"Laptop"_qs);
    // One SetName pushes the caption first and the image index second.
    QCOMPARE(row.calls, QStringList({u"caption Laptop"_qs, u"image 14"_qs}));
    QCOMPARE(test.core().Contexts()->FindBySubContextsRow(&row), context);
    // A null row finds no context.
    QCOMPARE(test.core().Contexts()->FindBySubContextsRow(nullptr), nullptr);
}

void TstContexts::lookups()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    // Two contexts with the same name; they sort as Anywhere, Home, Home, in read order.
    const QList<TKavContext*> read = ReadContexts(contexts, {u"Home"_qs, u"Home"_qs});
    TKavContext* first = read.at(0);
    TKavContext* second = read.at(1);
    second->SetIdText(u"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}");

    QCOMPARE(contexts.FindById(first->Id()), first);
    // The text is compared as an id, so lower-case and upper-case hex find the same context.
    QCOMPARE(contexts.FindByIdText(u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), second);
    // A text that is not an id finds nothing and does not throw.
    QCOMPARE(contexts.FindByIdText(u"root"), nullptr);
    QCOMPARE(contexts.FindByIdText(TContexts::AnywhereId()), contexts.Get(0));
    // Equal markups are told apart only by position: the first wins.
    QCOMPARE(contexts.FindByMarkup(u"<img src=\"idx:13\"> Home"), first);
    // FindByMarkup compares the text exactly, so a different case of the name finds nothing.
    QCOMPARE(contexts.FindByMarkup(u"<img src=\"idx:13\"> home"), nullptr);
    QCOMPARE(contexts.Get(-1), nullptr);
    QCOMPARE(contexts.Get(contexts.Count()), nullptr);
    // Index 2 because Anywhere holds 0 and equal names keep read order.
    QCOMPARE(contexts.IndexOf(second), 2);
    QCOMPARE(contexts.IndexOf(nullptr), -1);
    try {
        second->SetIdText(u"not an id");
        QFAIL("a text that is not an id was taken");
    } catch (const TError&) {
    }
    // The failed SetIdText left the id unchanged, and IdText gives it in upper case with braces.
    QCOMPARE(second->IdText(), u"{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"_qs);
}

void TstContexts::matches_data()
{
    // Office includes Computer, Computer includes Phone.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("include");
    QTest::addColumn<bool>("matches");
    QTest::newRow("itself") << u"Office"_qs << u"Office"_qs << false << true;
    QTest::newRow("included, switch on") << u"Computer"_qs << u"Office"_qs << true << true;
    QTest::newRow("included, switch off") << u"Computer"_qs << u"Office"_qs << false << false;
    // Inclusion reaches one step only: Office includes Computer and Computer includes Phone, yet
    // Phone does not match Office.
    QTest::newRow("not transitive") << u"Phone"_qs << u"Office"_qs << true << false;
    // Direction matters: the selected context must be the including one.
    QTest::newRow("not symmetric") << u"Office"_qs << u"Computer"_qs << true << false;
    // No context has an empty name, so byName.value gives Matches a null selection.
    QTest::newRow("nothing selected") << u"Office"_qs << QString() << true << false;
}

void TstContexts::matches()
{
    QFETCH(QString, context);
    QFETCH(QString, selected);
    QFETCH(bool, include);
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    const QList<TKavContext*> read =
        ReadContexts(contexts, {u"Office"_qs, u"Computer"_qs, u"Phone"_qs});
    QHash<QString, TKavContext*> byName;
    for (TKavContext* each : read)
        byName.insert(each->Name(), each);
    test.core().SubContexts()->Add(*byName[u"Office"_qs], *byName[u"Computer"_qs]);
    test.core().SubContexts()->Add(*byName[u"Computer"_qs], *byName[u"Phone"_qs]);
    // byName[context] always finds an entry because every row names one of the three read
    // contexts.
    QTEST(byName[context]->Matches(byName.value(selected), include), "matches");
}

void TstContexts::replaceAndDelete_movesItemsAndDropsPairs()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    TSubContexts& pairs = *test.core().SubContexts();
    TTasks& tasks = *test.core().Tasks();
    contexts.Reset();
    // List order is Anywhere, A, B, C, D, the same as file order apart from Anywhere.
    const QList<TKavContext*> read = ReadContexts(contexts, {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs});
    TKavContext& b = *read.at(1);
    TKavContext& d = *read.at(3);
    auto items = BuildOutline(tasks, {u"Home"_qs, u" Fence"_qs, u"Work"_qs});
    items[u"Home"_qs]->SetContextId(b.Id());
    items[u"Fence"_qs]->SetContextId(b.Id());
    items[u"Work"_qs]->SetContextId(read.at(2)->Id());
    pairs.Add(*read.at(0), b);
    pairs.Add(b, *read.at(2));
    // Three pairs: A includes B, B includes C, D includes A.
    pairs.Add(d, *read.at(0));

    // Replacing B by D deletes B, moves B's items to D and drops both pairs that name B.
    contexts.ReplaceAndDelete(b, d);
    QCOMPARE(NamesOf(contexts), QStringList({u"Kdekoliv"_qs, u"A"_qs, u"C"_qs, u"D"_qs}));
    QCOMPARE(items[u"Home"_qs]->ContextId(), d.Id());
    QCOMPARE(items[u"Fence"_qs]->ContextId(), d.Id());
    // Work had C, not B, and keeps it.
    QCOMPARE(items[u"Work"_qs]->ContextId(), read.at(2)->Id());
    QCOMPARE(pairs.Count(), 1);
    QCOMPARE(pairs.At(0).including, &d);
    // Only D including A is left, since it never named B.
    QCOMPARE(pairs.At(0).included, read.at(0));
}

void TstContexts::replaceAndDelete_refusesItselfAndAnywhere()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    TKavContext& office = *ReadContexts(contexts, {u"Office"_qs}).first();
    TTask* item = test.core().Tasks()->Add(nullptr);
    item->SetContextId(office.Id());

    // Replacing a context by itself does nothing: no context is deleted and the item keeps Office.
    contexts.ReplaceAndDelete(office, office);
    QCOMPARE(contexts.Count(), 2);
    QCOMPARE(contexts.FindById(item->ContextId()), &office);

    // Anywhere is not deleted either; it stays at index 0 with its type.
    contexts.ReplaceAndDelete(*contexts.Get(0), office);
    QCOMPARE(contexts.Count(), 2);
    QCOMPARE(contexts.Get(0)->ContextType(), TContextType::Anywhere);
}

void TstContexts::commands_markModifiedOnlyWhenSomethingChanged()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    TKavContext& office = *ReadContexts(contexts, {u"Office"_qs}).first();
    TKavContext& anywhere = *contexts.Get(0);
    TDataFile& file = *test.core().DataFile();
    // A command's answer and whether it marked the file modified; the flag starts clear again.
    const auto outcome = [&file](bool changed) {
        const bool modified = file.IsModified();
        file.SetModified(false);
        return std::pair(changed, modified);
    };
    // Each pair reads as the command's returned value and whether the file was marked modified.
    const std::pair unchanged(false, false);
    const std::pair changed(true, true);

    // Renaming to the current name, or setting the current type (a read context starts as Place),
    // returns false and leaves the file unmodified.
    QCOMPARE(outcome(ContextCommands::Rename(office, u"Office"_qs)), unchanged);
    QCOMPARE(outcome(ContextCommands::Rename(office, u"Work"_qs)), changed);
    QCOMPARE(outcome(ContextCommands::SetType(office, TContextType::Place)), unchanged);
    QCOMPARE(outcome(ContextCommands::SetType(office, TContextType::Phone)), changed);
    // Including twice in a row changes something only the first time; removing the inclusion
    // behaves the same way.
    QCOMPARE(outcome(ContextCommands::SetIncluded(office, anywhere, true)), changed);
    QCOMPARE(outcome(ContextCommands::SetIncluded(office, anywhere, true)), unchanged);
    QCOMPARE(outcome(ContextCommands::SetIncluded(office, anywhere, false)), changed);
    QCOMPARE(outcome(ContextCommands::SetIncluded(office, anywhere, false)), unchanged);

    // Add returns a reference rather than a flag, so outcome(true) only checks that it marked the
    // file modified.
    TKavContext& added = ContextCommands::Add();
    QCOMPARE(outcome(true), changed);
    QCOMPARE(contexts.Get(2), &added);
    // The replacements for Office are the other contexts in list order, with Office itself left
    // out.
    QCOMPARE(ContextCommands::Replacements(office), (std::vector<TKavContext*>{&anywhere, &added}));
    // Deleting the added context in favour of Office also marks the file, and only Anywhere and
    // Office remain.
    ContextCommands::Delete(added, office);
    QCOMPARE(outcome(true), changed);
    QCOMPARE(contexts.Count(), 2);
}

void TstContexts::commands_refuseToLoseAContext()
{
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    TKavContext& office = *ReadContexts(contexts, {u"Office"_qs}).first();
    TKavContext& anywhere = *contexts.Get(0);

    // Each refused command throws TError: deleting Anywhere, replacing a context by itself,
    // including a context in itself, making an ordinary context Anywhere, or making Anywhere
    // ordinary.
    QVERIFY_THROWS_EXCEPTION(TError, ContextCommands::Delete(anywhere, office));
    QVERIFY_THROWS_EXCEPTION(TError, ContextCommands::Delete(office, office));
    QVERIFY_THROWS_EXCEPTION(TError, ContextCommands::SetIncluded(office, office, true));
    QVERIFY_THROWS_EXCEPTION(TError, ContextCommands::SetType(office, TContextType::Anywhere));
    QVERIFY_THROWS_EXCEPTION(TError, ContextCommands::SetType(anywhere, TContextType::Place));
    // After the refusals nothing has changed: contexts, types and pairs are as before and the
    // modified flag is still clear.
    QCOMPARE(contexts.Count(), 2);
    QCOMPARE(office.ContextType(), TContextType::Place);
    QCOMPARE(anywhere.ContextType(), TContextType::Anywhere);
    QCOMPARE(test.core().SubContexts()->Count(), 0);
    QVERIFY(!test.core().DataFile()->IsModified());
}

void TstContexts::fillChooser_data()
{
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<bool>("withAll");
    QTest::addColumn<QStringList>("entries");
    // The Place icon index, as the context markups carry it.
    const QString home = u"<img src=\"idx:13\"> Home"_qs;
    const QString anna = u"<img src=\"idx:15\"> Anna"_qs;
    // The optional first entry uses the Anywhere icon with a caption in the current language; the
    // contexts follow in list order, so Anna comes before Home.
    QTest::newRow("with all contexts, English")
        << TLanguage::English << true
        << QStringList({u"<img src=\"idx:12\"> All contexts"_qs,
                        u"<img src=\"idx:12\"> Anywhere"_qs, anna, home});
    QTest::newRow("with all contexts, Czech")
        << TLanguage::Czech << true
        << QStringList({u"<img src=\"idx:12\"> Všechny kontexty"_qs,
                        u"<img src=\"idx:12\"> Kdekoliv"_qs, anna, home});
    QTest::newRow("contexts only")
        << TLanguage::English << false
        << QStringList({u"<img src=\"idx:12\"> Anywhere"_qs, anna, home});
}

void TstContexts::fillChooser()
{
    QFETCH(TLanguage, language);
    QFETCH(bool, withAll);
    TTestCore test;
    test.core().LanguagesEngine()->SetLanguage(language);
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    // File order is Home, Anna, so at(1) is Anna, which becomes a Person.
    ReadContexts(contexts, {u"Home"_qs, u"Anna"_qs}).at(1)->SetContextType(TContextType::Person);
    TChooser chooser;
    // The stale entry and its selection check that FillChooser replaces the old entries and ends
    // with index 0 selected.
    chooser.Add(u"stale"_qs);
    chooser.Select(0);

    contexts.FillChooser(chooser, withAll);
    QTEST(chooser.Entries(), "entries");
    QCOMPARE(chooser.SelectedIndex(), 0);
}

void TstContexts::selectInChooser_data()
{
    QTest::addColumn<QStringList>("entries"); // context names standing in the chooser
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QString>("context");
    QTest::addColumn<int>("selected");
    // Entries are built from these names with the Place markup, and the context is found among
    // them by its markup.
    const QStringList three = {u"Home"_qs, u"Work"_qs, u"Car"_qs};
    // With no context the first entry is selected, even over an earlier selection.
    QTest::newRow("no context") << three << 2 << QString() << 0;
    QTest::newRow("a context") << three << 0 << u"Work"_qs << 1;
    // When the same markup stands twice, the later entry is selected.
    QTest::newRow("the last of equal entries")
        << QStringList({u"Work"_qs, u"Home"_qs, u"Work"_qs}) << 0 << u"Work"_qs << 2;
    // Garden is a context but has no entry: with nothing selected the first entry is chosen,
    // otherwise the selection stays.
    QTest::newRow("not there, nothing selected") << three << -1 << u"Garden"_qs << 0;
    QTest::newRow("not there, keeps the selection") << three << 2 << u"Garden"_qs << 2;
}

void TstContexts::selectInChooser()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selectedBefore);
    QFETCH(QString, context);
    TTestCore test;
    TContexts& contexts = *test.core().Contexts();
    contexts.Reset();
    const QList<TKavContext*> read =
        ReadContexts(contexts, {u"Home"_qs, u"Work"_qs, u"Car"_qs, u"Garden"_qs});
    TChooser chooser;
    for (const QString& name : entries)
        chooser.Add(u"<img src=\"idx:13\"> " + name);
    chooser.Select(selectedBefore);

    // The context is looked up by name among the read ones; an empty or unknown name gives
    // nullptr, meaning no context.
    const auto named = std::find_if(read.cbegin(), read.cend(), [&](const TKavContext* each) {
        return each->Name() == context;
    });
    contexts.SelectInChooser(chooser, named == read.cend() ? nullptr : *named);
    QTEST(chooser.SelectedIndex(), "selected");
}

QTEST_GUILESS_MAIN(TstContexts)
#include "tst_contexts.moc"
