/*
 * TContexts owns its contexts as unique_ptrs in list order, and byId_ maps each id to every
 * context that carries it. Index and Unindex keep byId_ in step from Add, from TKavContext::SetId
 * through the owner_ back pointer, and from ReplaceAndDelete. Reset puts the Anywhere context
 * first. Sorting, inserting and QuickSelect all skip position 0, and ReplaceAndDelete refuses that
 * context, so it keeps that place. Names are compared with a case-insensitive collator of the
 * system locale. Lookups go by id, by markup or by view row, and choosers are filled with the
 * markup strings and selected by matching them.
 */
#include "model/Contexts.h"

#include "app/AppCore.h"
#include "model/IdText.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "platform/Guid.h"
#include "views/Chooser.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The order must follow TContextType's values, because ContextTypeName indexes this array with the
// cast type; at() throws std::out_of_range for a value past the end.
constexpr std::array<QStringView, 5> contextTypeNames = {u"Place", u"Person", u"Computer", u"Phone",
                                                         u"Anywhere"};

// Parsed once at startup; AnywhereId returns the same GUID as text.
const QUuid anywhereGuid = QUuid::fromString(u"{AC378A1A-C28D-4D18-8C75-43BE352DB025}");

// Names compare ignoring case, in the user's collation.
QCollator NameCollator()
{
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QString ContextTypeName(TContextType type)
{
    return contextTypeNames.at(static_cast<std::size_t>(type)).toString();
}

TIconKind ContextTypeIconKind(TContextType type)
{
    // This relies on TIconKind listing the context kinds in TContextType's order from PlaceContext
    // on. For example, Computer, value 2, gives PlaceContext + 2.
    return static_cast<TIconKind>(int(TIconKind::PlaceContext) + int(type));
}

// The context gets a fresh GUID and the translated default name. owner_ stays unset until
// TContexts::Add adopts it, so SetId on a context not yet adopted does not touch any index.
std::unique_ptr<TKavContext> TKavContext::Create()
{
    std::unique_ptr<TKavContext> context(new TKavContext);
    context->id_ = Guid::Create();
    context->name_ = Core().Translate(u"NewContext"_qs);
    return context;
}

QString TKavContext::IdText() const
{
    return Guid::ToRegistryText(id_);
}

void TKavContext::SetId(const QUuid& id)
{
    // The entry under the old id must go before id_ changes, or byId_ would keep pointing at this
    // context under an id it no longer has.
    if (owner_)
        owner_->Unindex(*this, id_);
    id_ = id;
    if (owner_)
        owner_->Index(*this);
}

void TKavContext::SetIdText(QStringView text)
{
    SetId(IdFromText(text));
}

void TKavContext::SetName(const QString& name)
{
    name_ = name;
    RefreshRows();
}

void TKavContext::RefreshRows() const
{
    // A row is null when the context has no line in that view.
    for (IContextRow* row : {contextsRow_, subContextsRow_}) {
        if (row) {
            row->SetCaption(name_);
            row->SetImageIndex(IconIndex());
        }
    }
}

QString TKavContext::TypeName() const
{
    return ContextTypeName(contextType_);
}

void TKavContext::SetTypeText(QStringView text)
{
    // Any other text, including Anywhere, becomes Place, so loading from text can never make a
    // second Anywhere context.
    if (text == u"Person")
        contextType_ = TContextType::Person;
    else if (text == u"Computer")
        contextType_ = TContextType::Computer;
    else if (text == u"Phone")
        contextType_ = TContextType::Phone;
    else
        contextType_ = TContextType::Place;
}

TIconKind TKavContext::IconKind() const
{
    return ContextTypeIconKind(contextType_);
}

int TKavContext::IconIndex() const
{
    return TIconProvider::IconIndex(IconKind());
}

QString TKavContext::Markup() const
{
    return TIconProvider::IconMarkup(IconKind()) + u' ' + name_;
}

QString TKavContext::QuickLetter() const
{
    // Leading spaces and '@' signs are skipped; "@ Home" gives "H". A name made only of those, or
    // an empty name, gives an empty string.
    const auto letter =
        std::find_if(name_.cbegin(), name_.cend(), [](QChar c) { return c != u' ' && c != u'@'; });
    if (letter == name_.cend())
        return {};
    // A letter outside the basic plane is two characters; never hand out half of it.
    const qsizetype at = letter - name_.cbegin();
    const bool pair =
        letter->isHighSurrogate() && at + 1 < name_.size() && name_.at(at + 1).isLowSurrogate();
    return name_.mid(at, pair ? 2 : 1);
}

bool TKavContext::Matches(const TKavContext* selected, bool include) const
{
    // With include set, a context also matches when the selected one includes it through the
    // sub-context relation.
    return selected == this || (include && Core().SubContexts()->Includes(selected, this));
}

TContexts::TContexts() = default;

TContexts::~TContexts() = default;

TKavContext* TContexts::Add()
{
    contexts_.push_back(TKavContext::Create());
    TKavContext& added = *contexts_.back();
    // The owner must be set before indexing so that a later SetId can reindex the context.
    added.owner_ = this;
    Index(added);
    return &added;
}

void TContexts::Reset()
{
    // The index is cleared along with the list. The Anywhere context then enters under a random
    // id, and SetId moves it to the fixed one.
    contexts_.clear();
    byId_.clear();
    TKavContext* anywhere = Add();
    anywhere->SetId(anywhereGuid);
    anywhere->SetContextType(TContextType::Anywhere);
    anywhere->SetName(Core().Translate(u"Anywhere"_qs));
}

QString TContexts::AnywhereId()
{
    return u"{AC378A1A-C28D-4D18-8C75-43BE352DB025}"_qs;
}

const QUuid& TContexts::AnywhereGuid()
{
    return anywhereGuid;
}

void TContexts::RefreshAnywhereName()
{
    // This finds the context by its type rather than by its position.
    for (const std::unique_ptr<TKavContext>& context : contexts_) {
        if (context->ContextType() == TContextType::Anywhere)
            context->SetName(Core().Translate(u"Anywhere"_qs));
    }
}

// Moves one context to its place among positions 1 and on, assuming those are already sorted. It
// goes before the first name that collates greater, so after any equal ones. Given [Anywhere,
// Home, Work, Office], Office is taken out and put before Work. An unknown context, or the one at
// position 0, stays where it is.
void TContexts::InsertSorted(TKavContext& context)
{
    const auto current = std::ranges::find_if(
        contexts_, [&context](const auto& candidate) { return candidate.get() == &context; });
    if (current == contexts_.end() || current == contexts_.begin())
        return;
    const QCollator collator = NameCollator();
    std::unique_ptr<TKavContext> moving = std::move(*current);
    contexts_.erase(current);
    // After the erase there is still at least one element, so begin() + 1 is valid.
    const auto place = std::find_if(contexts_.begin() + 1, contexts_.end(), [&](const auto& other) {
        return collator.compare(other->Name(), moving->Name()) > 0;
    });
    contexts_.insert(place, std::move(moving));
}

void TContexts::SortByName()
{
    if (contexts_.size() < 2)
        return;
    const QCollator collator = NameCollator();
    // Comparing sort keys is far cheaper than asking the collator every time. Qt's keys of the C
    // locale ignore the case setting, but there the collator compares cheaply anyway.
    const bool byKeys = collator.locale().language() != QLocale::C;
    struct TKeyed {
        std::optional<QCollatorSortKey> key;
        std::unique_ptr<TKavContext> context;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(contexts_.size() - 1);
    for (auto context = contexts_.begin() + 1; context != contexts_.end(); ++context) {
        keyed.push_back(
            {byKeys ? std::optional(collator.sortKey((*context)->Name())) : std::nullopt,
             std::move(*context)});
    }
    // byKeys is the same for every element, so when a has a key, b has one too. The stable sort
    // keeps equal names in their earlier order.
    std::ranges::stable_sort(keyed, [&collator](const TKeyed& a, const TKeyed& b) {
        return a.key ? a.key->compare(*b.key) < 0
                     : collator.compare(a.context->Name(), b.context->Name()) < 0;
    });
    // The sorted contexts fill positions 1 and on again, and position 0 stays untouched.
    for (std::size_t i = 0; i < keyed.size(); ++i)
        contexts_[i + 1] = std::move(keyed[i].context);
}

TKavContext* TContexts::FindById(const QUuid& id) const
{
    const auto found = byId_.constFind(id);
    if (found == byId_.cend())
        return nullptr;
    // Several contexts can share one id. When they do, the first in list order is returned, not
    // the first one indexed; this relies on every indexed context being in contexts_.
    if (found->size() == 1)
        return found->front();
    const auto first =
        std::ranges::find_if(contexts_, [&id](const auto& context) { return context->Id() == id; });
    return first->get();
}

void TContexts::Index(TKavContext& context)
{
    byId_[context.Id()].append(&context);
}

void TContexts::Unindex(const TKavContext& context, const QUuid& id)
{
    const auto entry = byId_.find(id);
    if (entry == byId_.end())
        return;
    entry->removeOne(&context);
    // Dropping an emptied entry keeps an unknown id answered by the missing-entry test in
    // FindById.
    if (entry->isEmpty())
        byId_.erase(entry);
}

TKavContext* TContexts::FindByIdText(QStringView text) const
{
    const std::optional<QUuid> id = Guid::FromRegistryText(text);
    // Text that does not parse as a GUID finds nothing.
    return id ? FindById(*id) : nullptr;
}

TKavContext* TContexts::FindByMarkup(QStringView markup) const
{
    // The whole markup, icon and name, must match, so of two contexts with the same type and name
    // the first in the list is found.
    const auto found = std::ranges::find_if(
        contexts_, [markup](const auto& context) { return context->Markup() == markup; });
    return found == contexts_.end() ? nullptr : found->get();
}

TKavContext* TContexts::FindBySubContextsRow(const IContextRow* row) const
{
    if (!row)
        return nullptr;
    const auto found = std::ranges::find_if(
        contexts_, [row](const auto& context) { return context->SubContextsRow() == row; });
    return found == contexts_.end() ? nullptr : found->get();
}

TKavContext* TContexts::Get(int index) const
{
    // Out of range, including -1, gives null.
    return index >= 0 && index < Count() ? contexts_[std::size_t(index)].get() : nullptr;
}

int TContexts::IndexOf(const TKavContext* context) const
{
    const auto found = std::ranges::find_if(
        contexts_, [context](const auto& candidate) { return candidate.get() == context; });
    return found == contexts_.end() ? -1 : int(found - contexts_.begin());
}

void TContexts::ReplaceAndDelete(TKavContext& context, TKavContext& replacement)
{
    // The same two cases that ContextCommands::Delete rejects are a silent no-op here.
    if (&replacement == &context || context.ContextType() == TContextType::Anywhere)
        return;
    for (TTask& item : Core().Tasks()->Items()) {
        if (item.ContextId() == context.Id())
            item.SetContextId(replacement.Id());
    }
    Core().SubContexts()->RemoveContext(context);
    // This has to come before the erase: erasing destroys the context, after which its Id() can no
    // longer be read.
    Unindex(context, context.Id());
    std::erase_if(contexts_,
                  [&context](const auto& candidate) { return candidate.get() == &context; });
}

// Repeated presses walk forward through the contexts whose letter is the key. For example, with
// [Anywhere, Home, Hotel, Work] and position 1 selected, 'H' gives 2, and from 2 it gives -1. The
// comparison is case-sensitive.
int TContexts::QuickSelect(QChar key, int selected) const
{
    const QString letter(key);
    const TKavContext* current = Get(selected);
    const bool onThatLetter = current && current->QuickLetter() == letter;
    // Position 0 is Anywhere, which no letter reaches.
    for (int position = 1; position < Count(); ++position) {
        if (contexts_[std::size_t(position)]->QuickLetter() == letter &&
            (!onThatLetter || position > selected))
            return position;
    }
    return -1;
}

void TContexts::FillChooser(TChooser& chooser, bool withAll) const
{
    chooser.Clear();
    // With withAll, the extra entry comes first, so each chooser index is one more than the
    // context's list position.
    if (withAll) {
        chooser.Add(TIconProvider::IconMarkup(TIconKind::AnywhereContext) + u' ' +
                    Core().Translate(u"All contexts"_qs));
    }
    for (const std::unique_ptr<TKavContext>& context : contexts_)
        chooser.Add(context->Markup());
    if (chooser.SelectedIndex() < 0)
        chooser.Select(0);
}

void TContexts::SelectInChooser(TChooser& chooser, const TKavContext* context) const
{
    // Null selects entry 0, which is All contexts when that entry was added and Anywhere
    // otherwise.
    if (!context) {
        chooser.Select(0);
        return;
    }
    // With duplicate markup, the last matching entry is the one selected.
    const qsizetype entry = chooser.Entries().lastIndexOf(context->Markup());
    if (entry >= 0)
        chooser.Select(int(entry));
    else if (chooser.SelectedIndex() < 0)
        chooser.Select(0);
}
