#include "platform/web/script_call.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using korvi::web::BuildScriptCall;
using korvi::web::ParseScriptCall;
using korvi::web::ScriptCall;

namespace {

struct CallCase {
    const char* text;
    std::optional<ScriptCall> expected;
};

TEST(ScriptCallTest, CutsNameAndArguments)
{
    const CallCase cases[] = {
        {"javascript:Zoom( 'a' , 'b' )", ScriptCall{"Zoom", {"a", "b"}}},
        {"Reset()", ScriptCall{"Reset", {}}},
        {"javascript:DrawCurrent('127.025000', '37.518723','9')",
         ScriptCall{"DrawCurrent", {"127.025000", "37.518723", "9"}}},
        // Everything through the marker goes, and white space around the name.
        {"call javascript:  \tMove (\"x\";y\tz)", ScriptCall{"Move", {"x", "y", "z"}}},
        // Only the first "(" ends the name; later ones cut arguments.
        {"F((a)", ScriptCall{"F", {"a"}}},
        {"$_x9(1", ScriptCall{"$_x9", {"1"}}},
        {"Reset() ; ", ScriptCall{"Reset", {}}},
        {"", std::nullopt},
        {"javascript:NoParenthesis", std::nullopt},
        {"javascript:( 'a' )", std::nullopt},
        // A name that is not an identifier would let a call text run any script.
        {"alert(1);x(", std::nullopt},
        {"a.b(", std::nullopt},
        {"1x(", std::nullopt},
        {"a b(", std::nullopt},
        {"x-y()", std::nullopt},
        // One call per text.
        {"Zoom(a) b", std::nullopt},
        {"F((a)(b)", std::nullopt},
    };
    for (const CallCase& c : cases)
        EXPECT_EQ(ParseScriptCall(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ScriptCallTest, ArgumentsTravelAsJsonNeverAsScript)
{
    const QString script = BuildScriptCall("Draw", QJsonArray{"a\\b", "x\u2028y", QJsonArray{1.5, -2}});
    EXPECT_TRUE(script.contains(R"(f.apply(null, ["a\\b","x)")) << script.toStdString();
    EXPECT_TRUE(script.contains(R"(,[1.5,-2]]))")) << script.toStdString();
    EXPECT_TRUE(script.contains("hasOwnProperty.call(window, 'Draw') ? window.Draw"));
    EXPECT_TRUE(BuildScriptCall("alert(1);Draw", {}).isEmpty());
    EXPECT_TRUE(BuildScriptCall("", {}).isEmpty());
}

}  // namespace
