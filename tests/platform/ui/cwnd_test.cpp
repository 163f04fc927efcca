/*
 * Checks that CWnd delivers Win32-style messages, commands, timers and Qt input to handlers in a
 * subclass, and that its geometry, style and parent-child lookups follow Win32 rules. Recorder
 * maps two user messages and one command id in its constructor and overrides the timer, mouse and
 * key handlers. Each handler appends a line to a shared log, so each test sends, posts or
 * simulates something and compares the log. Pump runs the Qt event loop so that posted messages
 * and timers are delivered.
 */
#include "platform/ui/cwnd.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// User message ids start above WM_USER so they cannot clash with system messages.
constexpr UINT UM_FIRST = WM_USER + 1;
constexpr UINT UM_SECOND = WM_USER + 2;

// Every handler call adds one string to log, and the tests assert both the order and the content
// of those strings.
class Recorder : public CWnd {
public:
    Recorder()
    {
        // The maps are set up in the constructor, before CreateEx, so they already apply to the
        // first message sent after creation.
        MapMessage(UM_FIRST, &Recorder::OnFirst);
        MapMessage(UM_SECOND, &Recorder::OnSecond);
        MapCommand(1001, &Recorder::OnButton);
    }
    std::vector<std::string> log;
    CPoint lastDown;
    bool swallowKeys = false;

protected:
    LRESULT OnFirst(WPARAM, LPARAM)
    {
        log.push_back("first begins");
        // The message is only queued, so "first ends" is logged before "second" runs, and "second"
        // runs only once the event loop is pumped.
        PostMessage(UM_SECOND, 7, 9);
        log.push_back("first ends");
        return 1;
    }
    LRESULT OnSecond(WPARAM w, LPARAM l)
    {
        log.push_back("second " + std::to_string(w) + "," + std::to_string(l));
        return 0;
    }
    void OnButton() { log.push_back("button"); }
    void OnTimer(UINT_PTR id) override { log.push_back("timer " + std::to_string(id)); }
    void OnLButtonDown(UINT flags, CPoint p) override
    {
        lastDown = p;
        // A left press carries MK_LBUTTON (0x0001) in flags, so this logs "down 1".
        log.push_back("down " + std::to_string(flags & MK_LBUTTON));
    }
    void OnKeyDown(UINT key, UINT, UINT) override
    {
        log.push_back("key " + std::to_string(key));
        // With swallowKeys set, the key is logged but not passed on to Default.
        if (!swallowKeys)
            Default();
    }
};

// processEvents delivers posted messages; a nonzero ms also waits so that timers can fire.
void Pump(int ms = 0)
{
    QApplication::processEvents();
    if (ms)
        QTest::qWait(ms);
}

}  // namespace

TEST(CWnd, PostedMessageRunsAfterTheHandlerThatPostedIt)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // SendMessage returns the handler's 1 at once; the posted UM_SECOND has not run yet.
    EXPECT_EQ(wnd.SendMessage(UM_FIRST), 1);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"first begins", "first ends"}));
    Pump();
    EXPECT_EQ(wnd.log.back(), "second 7,9");
}

TEST(CWnd, CommandsReachTheirHandlerOnlyAsClicks)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // The low word is the control id and the high word is the notification code; only id 1001 with
    // BN_CLICKED logs "button".
    wnd.SendMessage(WM_COMMAND, MAKELONG(1001, BN_CLICKED), 0);
    wnd.SendMessage(WM_COMMAND, MAKELONG(1001, 3), 0);  // another notification of the same control
    wnd.SendMessage(WM_COMMAND, MAKELONG(1002, BN_CLICKED), 0);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"button"}));
}

TEST(CWnd, TimersFireByIdUntilKilled)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // SetTimer returns the id it was given; a 10 ms period over a 60 ms wait lets it fire more
    // than once.
    EXPECT_EQ(wnd.SetTimer(100, 10), 100u);
    QTest::qWait(60);
    EXPECT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log.front(), "timer 100");
    EXPECT_TRUE(wnd.KillTimer(100));
    // The timer is already gone, so a second kill reports false.
    EXPECT_FALSE(wnd.KillTimer(100));
    const size_t fired = wnd.log.size();
    QTest::qWait(40);
    // Once killed, no further "timer" lines appear during the next 40 ms.
    EXPECT_EQ(wnd.log.size(), fired);
}

TEST(CWnd, QtInputBecomesMessagesWithClientPoints)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    Recorder child;
    ASSERT_TRUE(child.CreateEx(WS_CHILD | WS_VISIBLE, CRect(50, 40, 150, 140), &parent, 1234));
    EXPECT_EQ(child.GetParent(), &parent);
    // The control id 1234 is what GetDlgItem finds, and it also appears as the widget's
    // objectName.
    EXPECT_EQ(parent.GetDlgItem(1234), &child);
    EXPECT_EQ(child.Widget()->objectName(), "1234");

    // The point is in the child widget's own coordinates and arrives unchanged, not offset by the
    // child's 50,40 place in the parent.
    QTest::mousePress(child.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
    EXPECT_EQ(child.lastDown, CPoint(12, 34));
    EXPECT_EQ(child.log.back(), "down 1");

    child.Widget()->setFocus();
    child.swallowKeys = true;
    QTest::keyClick(child.Widget(), Qt::Key_Left);
    // Qt::Key_Left reaches OnKeyDown as virtual key 37 (VK_LEFT).
    EXPECT_EQ(child.log.back(), "key 37");
}

// A child nested two deep inside a top-level window that is not at the screen's origin: each
// rectangle is in its own parent's client coordinates, not the screen's and not the top window's.
TEST(CWnd, RectInParentIsInTheParentsClientCoordinates)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(WS_POPUP | WS_VISIBLE, CRect(100, 80, 500, 380), nullptr, 0));
    CWnd panel;
    ASSERT_TRUE(panel.CreateEx(WS_CHILD | WS_VISIBLE, CRect(30, 40, 230, 240), &top, 1));
    CWnd button;
    ASSERT_TRUE(button.CreateEx(WS_CHILD | WS_VISIBLE, CRect(5, 7, 55, 27), &panel, 2));
    Pump();

    CRect r;
    panel.GetRectInParent(&r);
    EXPECT_EQ(r, CRect(30, 40, 230, 240));
    button.GetRectInParent(&r);
    EXPECT_EQ(r, CRect(5, 7, 55, 27));
    panel.MoveWindow(12, 14, 100, 90);
    button.GetRectInParent(&r);
    EXPECT_EQ(r, CRect(5, 7, 55, 27)) << "moving the parent leaves the child where it is in it";
    panel.GetRectInParent(&r);
    // MoveWindow takes x, y, width and height, so 12,14,100,90 gives the rectangle 12,14,112,104.
    EXPECT_EQ(r, CRect(12, 14, 112, 104));

    // Without a parent the desktop is the parent: the window rectangle on the screen.
    CRect window;
    top.GetWindowRect(&window);
    top.GetRectInParent(&r);
    EXPECT_EQ(r, window);
}

TEST(CWnd, GeometryStyleAndVisibility)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_POPUP, CRect(100, 100, 400, 300), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 50), &parent, 5));
    CRect r;
    child.GetClientRect(&r);
    // The client rectangle starts at 0,0: 60-10 gives a width of 50, and 50-20 gives a height of
    // 30.
    EXPECT_EQ(r, CRect(0, 0, 50, 30));
    child.MoveWindow(5, 6, 70, 80);
    child.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 70, 80));
    // The parent was created without WS_VISIBLE, so it stays hidden even though its child has that
    // style.
    EXPECT_FALSE(parent.IsWindowVisible());
    parent.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
    child.EnableWindow(FALSE);
    EXPECT_TRUE(child.GetStyle() & WS_DISABLED);
    EXPECT_TRUE(child.GetStyle() & WS_CHILD);
    child.SetWindowText("hello");
    EXPECT_EQ(child.GetWindowText(), "hello");
    EXPECT_TRUE(child.DestroyWindow());
    EXPECT_FALSE(child.IsWindow());
    // After DestroyWindow the parent no longer finds the child by its id 5.
    EXPECT_EQ(parent.GetDlgItem(5), nullptr);
}
