#include "platform/web/script_call.h"

#include <QJsonDocument>

namespace korvi::web {
namespace {

bool IsArgumentCut(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case ',':
    case '\'':
    case '"':
    case '\t':
    case '(':
    case ')':
    case ';': return true;
    default: return false;
    }
}

bool IsIdentifierStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '$';
}

}  // namespace

bool IsScriptIdentifier(const QString& name)
{
    if (name.isEmpty() || !IsIdentifierStart(name.front()))
        return false;
    for (QChar c : name) {
        if (!IsIdentifierStart(c) && !(c.unicode() >= '0' && c.unicode() <= '9'))
            return false;
    }
    return true;
}

std::optional<ScriptCall> ParseScriptCall(const QString& callText)
{
    QStringView text(callText);
    static const QString kPrefix = QStringLiteral("javascript:");
    if (const qsizetype at = text.indexOf(kPrefix); at >= 0)
        text = text.mid(at + kPrefix.size());
    const qsizetype open = text.indexOf(u'(');
    if (open < 0)
        return std::nullopt;
    ScriptCall call;
    call.name = text.left(open).trimmed().toString();
    if (!IsScriptIdentifier(call.name))
        return std::nullopt;
    // One call only: after its closing parenthesis nothing but blanks and semicolons may follow,
    // so "alert(1);x(" is refused rather than read as alert with the arguments 1 and x.
    QStringView arguments = text.mid(open + 1);
    if (const qsizetype close = arguments.indexOf(u')'); close >= 0) {
        for (QChar c : arguments.mid(close + 1)) {
            if (c != u' ' && c != u'\t' && c != u';')
                return std::nullopt;
        }
        arguments = arguments.left(close);
    }
    QString piece;
    for (QChar c : arguments) {
        if (!IsArgumentCut(c)) {
            piece += c;
        } else if (!piece.isEmpty()) {
            call.arguments << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        call.arguments << piece;
    return call;
}

QString BuildScriptCall(const QString& name, const QJsonArray& arguments)
{
    if (!IsScriptIdentifier(name))
        return {};
    const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // Only a function the page itself declares: a page that has not loaded (or lacks the function)
    // must not throw, and the browser's own functions (eval, alert, setTimeout...) are never reached.
    return QStringLiteral(
               "(function () { var f = Object.prototype.hasOwnProperty.call(window, '%1') ? window.%1 : null; "
               "if (typeof f !== 'function' || /\\[native code\\]/.test(Function.prototype.toString.call(f))) "
               "return null; var r = f.apply(null, %2); return typeof r === 'string' ? r : null; })()")
        .arg(name, json);
}

}  // namespace korvi::web
