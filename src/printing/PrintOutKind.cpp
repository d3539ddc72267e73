/*
 * Maps each printout kind to a translation key and back again. Names in the current language serve
 * the dialog and the page title, and fixed lowercase words serve the command line.
 */
#include "printing/PrintOutKind.h"

#include "app/AppCore.h"

namespace {

QString NameKey(TPrintOutKind kind)
{
    switch (kind) {
    case TPrintOutKind::Outline:
        return u"Outline"_qs;
    case TPrintOutKind::ToDo:
        return u"To do"_qs;
    case TPrintOutKind::Done:
        return u"Done"_qs;
    case TPrintOutKind::Goals:
        return u"Goals"_qs;
    case TPrintOutKind::Projects:
        return u"Projects"_qs;
    }
    // Reached only for a value outside the five enumerators; such a value gets the outline's key.
    return u"Outline"_qs;
}

} // namespace

QString PrintOutName(TPrintOutKind kind)
{
    return Core().Translate(NameKey(kind));
}

std::optional<TPrintOutKind> PrintOutKindNamed(const QString& text)
{
    for (TPrintOutKind kind : PrintOutKinds) {
        // Compares translated names, so a text matches only in the language now in use.
        if (PrintOutName(kind) == text)
            return kind;
    }
    return std::nullopt;
}

std::optional<TPrintOutKind> PrintOutKindOfWord(QStringView word)
{
    // In the order of PrintOutKinds.
    static constexpr std::array<QStringView, PrintOutKinds.size()> words = {
        u"outline", u"todo", u"projects", u"goals", u"done"};
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (words[index] == word)
            return PrintOutKinds[index];
    }
    return std::nullopt;
}
