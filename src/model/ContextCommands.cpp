/*
 * Each command checks its arguments first and throws TError before touching the model when they
 * break a rule. A change that would alter nothing returns false and leaves the modified flag
 * alone. Otherwise the command changes the context or the inclusion through Core() and marks the
 * file modified.
 */
#include "model/ContextCommands.h"

#include "app/AppCore.h"
#include "model/SubContexts.h"
#include "platform/Error.h"

namespace ContextCommands {

namespace {

void MarkModified()
{
    Core().SetModified(true);
}

} // namespace

TKavContext& Add()
{
    TKavContext& added = *Core().Contexts()->Add();
    MarkModified();
    return added;
}

bool Rename(TKavContext& context, const QString& name)
{
    if (context.Name() == name)
        return false;
    context.SetName(name);
    MarkModified();
    return true;
}

bool SetType(TKavContext& context, TContextType type)
{
    // The rule works both ways: no context can become Anywhere, and the Anywhere context cannot
    // take another type.
    if (type == TContextType::Anywhere || context.ContextType() == TContextType::Anywhere)
        throw TError(u"Only the built-in Anywhere context is of the type Anywhere"_qs);
    if (context.ContextType() == type)
        return false;
    context.SetContextType(type);
    context.RefreshRows();
    MarkModified();
    return true;
}

bool SetIncluded(TKavContext& including, TKavContext& included, bool on)
{
    if (&including == &included)
        throw TError(u"A context cannot include itself: name two different contexts"_qs);
    TSubContexts& relation = *Core().SubContexts();
    // Comparing the current state with on is what makes a repeated call return false without
    // marking the file.
    if (relation.Includes(&including, &included) == on)
        return false;
    relation.SetIncluded(including, included, on);
    MarkModified();
    return true;
}

std::vector<TKavContext*> Replacements(const TKavContext& context)
{
    const TContexts& contexts = *Core().Contexts();
    std::vector<TKavContext*> replacements;
    // This reserves room for every context even though one of them is left out.
    replacements.reserve(std::size_t(contexts.Count()));
    for (int i = 0; i < contexts.Count(); ++i) {
        // The comparison is by address, so another context with the same name is still offered.
        if (TKavContext* candidate = contexts.Get(i); candidate != &context)
            replacements.push_back(candidate);
    }
    return replacements;
}

void Delete(TKavContext& context, TKavContext& replacement)
{
    if (context.ContextType() == TContextType::Anywhere)
        throw TError(u"The Anywhere context cannot be deleted"_qs);
    if (&replacement == &context)
        throw TError(u"A context cannot replace itself"_qs);
    // ReplaceAndDelete would silently do nothing in the two cases rejected above; the throws make
    // the caller learn of them.
    Core().Contexts()->ReplaceAndDelete(context, replacement);
    MarkModified();
}

} // namespace ContextCommands
