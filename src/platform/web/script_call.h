// The call text the map bridge speaks ("javascript:DrawCurrent('127.025000', '37.518723','9')")
// cut into a function name and string arguments, and the script that makes such a call without
// ever pasting an argument into script text. Pure; any thread.
#pragma once
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvi::web {

struct ScriptCall {
    QString name;
    QStringList arguments;
    bool operator==(const ScriptCall&) const = default;
};

// Drops everything through the first "javascript:"; the name is the text before the first "("
// trimmed, the arguments the text after it (up to the first ")") cut at space , ' " tab ( ;
// with empty pieces dropped. None for an empty text, a text without "(", a name that is not a
// plain identifier, or more than blanks and ";" after the ")": one call, to a named function.
std::optional<ScriptCall> ParseScriptCall(const QString& callText);

// [A-Za-z_$][A-Za-z0-9_$]*
bool IsScriptIdentifier(const QString& name);

// A script that calls the page function `name` (an identifier) with `arguments` as JSON and
// evaluates to its result when that is a string, else to null. Only functions the page declares
// are called: a page without one, or a name of the browser's own (eval, alert), gives null.
// Empty for a name that is not an identifier.
QString BuildScriptCall(const QString& name, const QJsonArray& arguments);

}  // namespace korvi::web
