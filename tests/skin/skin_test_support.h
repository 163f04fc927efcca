// Shared pieces of the skinned-control tests: a dark parent window that records what its
// children tell it, placeholder bitmaps, and helpers to pump events and read pixels.
#pragma once
#include "platform/ui/cdc.h"
#include "platform/ui/cwnd.h"
#include "skin/gallery/placeholder_skin.h"

#include "system_sandbox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

namespace korvi::test {

// The whole run has a registry of its own in a temporary folder: the controls' constructors write
// their usage values there, never into the machine's files.
class RegistryInTempDir : public ::testing::Environment {
public:
    void SetUp() override { system_ = std::make_unique<SystemSandbox>(); }
    void TearDown() override { system_.reset(); }

private:
    std::unique_ptr<SystemSandbox> system_;
};

inline void Pump(int ms = 0)
{
    QApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QApplication::processEvents();
}

// A visible top-level window painted in one colour that logs commands, scroll notifications
// and the clip box of each of its paints.
class RecordingParent : public CWnd {
public:
    struct Command {
        UINT id;
        WORD code;
        LPARAM control;
    };
    struct Scroll {
        UINT code;
        int pos;
    };

    explicit RecordingParent(COLORREF colour = RGB(200, 0, 0), CSize size = CSize(640, 480)) : colour_(colour)
    {
        korvi::skin::InstallPlaceholderSkin();
        CreateEx(WS_POPUP | WS_VISIBLE, CRect(CPoint(0, 0), size), nullptr, 0);
        Widget()->activateWindow();
        (void)QTest::qWaitForWindowActive(Widget(), 1000);
        Pump();
    }

    std::vector<Command> commands;
    std::vector<Scroll> scrolls;
    std::vector<CRect> paintClips;

    int CountCommands(UINT id, WORD code, bool fromControl) const
    {
        int n = 0;
        for (const auto& c : commands)
            n += c.id == id && c.code == code && ((c.control != 0) == fromControl);
        return n;
    }
    QColor Pixel(int x, int y) { return Widget()->grab().toImage().pixelColor(x, y); }

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        commands.push_back({LOWORD(w), HIWORD(w), l});
        return TRUE;
    }
    void OnHScroll(UINT code, UINT pos, CWnd*) override { scrolls.push_back({code, static_cast<int>(pos)}); }
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect clip;
        dc.GetClipBox(&clip);
        paintClips.push_back(clip);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, colour_);
    }

private:
    COLORREF colour_;
};

// The control library's constructors leave a usage mark each in the machine hive.
inline void ExpectUsageValues(std::initializer_list<const char*> names)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_READ, &key), ERROR_SUCCESS);
    for (const char* name : names) {
        DWORD value = 0;
        EXPECT_EQ(RegQueryDwordValue(key, name, &value), ERROR_SUCCESS) << name;
        EXPECT_EQ(value, 1u) << name;
    }
    RegCloseKey(key);
}

inline QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

}  // namespace korvi::test
