#pragma once

#include "model/Contexts.h"

#include <QString>
#include <vector>

// The changes to contexts that the settings dialog and the command-line companion make, in one
// place. Each changes the model at once and marks the data file modified exactly when something
// changed; a change that would leave an item without its context throws TError instead.
namespace ContextCommands {

// A new context at the end of the list: a Place named "New context" in the current language.
TKavContext& Add();
// False when the context already has the name.
bool Rename(TKavContext& context, const QString& name);
// Place, Person, Computer or Phone; throws for Anywhere, which belongs to the built-in context
// alone. False when the context already has the type. The context's rows show the new icon.
bool SetType(TKavContext& context, TContextType type);
// Including switches the inclusion of the other context on or off; throws when both are the
// same context. False when the relation already stood so.
bool SetIncluded(TKavContext& including, TKavContext& included, bool on);

// The contexts that can take over the items of the context: every other one, in list order,
// so the Anywhere context comes first.
std::vector<TKavContext*> Replacements(const TKavContext& context);
// Gives the context's items to the replacement, drops its inclusions and releases it. Throws,
// changing nothing, for the Anywhere context and for the context as its own replacement.
void Delete(TKavContext& context, TKavContext& replacement);

} // namespace ContextCommands
