// Turns the Qt events of one widget into the messages of its CWnd, and carries posted messages
// through Qt's event queue. Part of CWnd: implemented with the window's input, in cwnd_input.cpp.
#pragma once
#include "platform/sys/win_types.h"

#include <QEvent>
#include <QObject>

class CWnd;

namespace korvi::ui {

class PostedMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam)
    {
    }
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WndEventBridge : public QObject {
public:
    explicit WndEventBridge(CWnd* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd* owner_;
};

// Qt key code to the system's virtual key; 0 when the program has no use for the key.
UINT VirtualKeyFromQt(int qtKey);

}  // namespace korvi::ui
