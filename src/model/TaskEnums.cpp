/*
 * Maps each of the four item enumerations to the untranslated word stored for it, and back again.
 * Both directions use the word's position in a fixed table, so each enumerator's value must equal
 * the index of its word. NameOf wraps the literal without copying it. ValueOf scans the table with
 * an exact, case-sensitive comparison and gives nothing for a word it does not know.
 */
#include "model/TaskEnums.h"

namespace {

constexpr std::array<QStringView, 5> taskTypeNames = {u"Area", u"Goal", u"Project", u"Task",
                                                      u"Idea"};
constexpr std::array<QStringView, 5> taskStatusNames = {u"Unclear", u"Active", u"Delegated",
                                                        u"Suspended", u"Finished"};
constexpr std::array<QStringView, 3> accomplishTypeNames = {u"Once", u"Routinely", u"By due date"};
constexpr std::array<QStringView, 4> periodTypeNames = {u"days", u"weeks", u"months", u"years"};

// The words are literals that live as long as the program: their strings share them.
template <typename Enum, std::size_t Count>
QString NameOf(const std::array<QStringView, Count>& names, Enum value)
{
    // at() throws std::out_of_range for a value past the table, such as one cast from a bad
    // integer.
    const QStringView name = names.at(static_cast<std::size_t>(value));
    return QString::fromRawData(name.data(), name.size());
}

template <typename Enum, std::size_t Count>
std::optional<Enum> ValueOf(const std::array<QStringView, Count>& names, QStringView name)
{
    // A linear scan: "Project" gives code 2, the TTaskType whose value is 2, while "project" gives
    // nothing.
    for (std::size_t code = 0; code < Count; ++code) {
        if (names[code] == name)
            return static_cast<Enum>(code);
    }
    return std::nullopt;
}

} // namespace

QString TaskTypeName(TTaskType type)
{
    return NameOf(taskTypeNames, type);
}

QString TaskStatusName(TTaskStatus status)
{
    return NameOf(taskStatusNames, status);
}

QString AccomplishTypeName(TAccomplishType type)
{
    return NameOf(accomplishTypeNames, type);
}

QString PeriodTypeName(TPeriodType period)
{
    return NameOf(periodTypeNames, period);
}

std::optional<TTaskType> TaskTypeFromName(QStringView name)
{
    return ValueOf<TTaskType>(taskTypeNames, name);
}

std::optional<TTaskStatus> TaskStatusFromName(QStringView name)
{
    return ValueOf<TTaskStatus>(taskStatusNames, name);
}

std::optional<TAccomplishType> AccomplishTypeFromName(QStringView name)
{
    return ValueOf<TAccomplishType>(accomplishTypeNames, name);
}

std::optional<TPeriodType> PeriodTypeFromName(QStringView name)
{
    return ValueOf<TPeriodType>(periodTypeNames, name);
}
