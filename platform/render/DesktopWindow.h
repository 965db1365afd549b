#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include "platform/render/DesktopWindowSettings.h"
#include "platform/render/KeyboardDamage.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/controls/HandlerList.h"

namespace uikit {
class TouchSequence;
class UIView;
class UIWindow;
}  // namespace uikit

namespace render {

// A desktop window of one phone screen that shows a UIWindow. It becomes the screen: the UIWindow takes its
// size and safe area and is made key and visible. It paints what each commit marked, at most once per frame
// of the display and only when something changed (every frame while animations run). The mouse's left
// button is a finger: press, drag and release become a touch through hit testing, as the test driver's taps
// and drags (presses soon after a click in its place are a double or triple tap); the wheel goes to the view
// under the pointer that takes it (a map), else scrolls the scroll view or turns the picker wheel there; keys
// go to the focused text input, the arrows up and down turn a picker wheel shown in place of the keyboard, Tab
// and Shift+Tab move between the text fields of a form, Escape takes the way out of the top-most layer (a
// pop-up's close, the keyboard's Done), and the desktop's shortcuts select the whole text and
// copy, cut and paste through its clipboard. Needs a QGuiApplication on a desktop platform and a QtRunLoop;
// main thread only.
class DesktopWindow final : public QWindow {
public:
    explicit DesktopWindow(std::shared_ptr<uikit::UIWindow> window, DesktopWindowSettings settings = {});
    ~DesktopWindow() override;

    const std::shared_ptr<uikit::UIWindow>& uiWindow() const { return window_; }
    // Pixels per point.
    qreal scale() const { return scale_; }
    // Where a point of the phone screen lies in the window, in Qt's device-independent pixels.
    QPointF toWindow(uikit::CGPoint point) const;
    // Called after each frame has reached the screen, with the view tree as it was painted, so that a caller can
    // tell when a change first became visible (how long a start takes to show something). Must not destroy the
    // window.
    void setFramePaintedHandler(std::function<void()> handler) { framePainted_ = std::move(handler); }

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    uikit::CGPoint toPoints(QPointF position) const;
    // The tree a finger at `point` (screen points) touches: the window's, or the keyboard's bars over it.
    // `offset` turns screen points into that tree's coordinates.
    std::shared_ptr<uikit::UIView> touchedRoot(uikit::CGPoint point, uikit::CGPoint& offset) const;
    void scheduleFrame();
    void paintFrame();
    void endTouch();

    std::shared_ptr<uikit::UIWindow> window_;
    DesktopWindowSettings settings_;
    qreal scale_ = 1;
    QBackingStore backingStore_;
    bool paintAll_ = true;
    QElapsedTimer sinceFrame_;
    QTimer frameTimer_;
    std::unique_ptr<uikit::TouchSequence> touch_;
    uikit::CGPoint touchOffset_;
    // Where and when (Qt's event time) the last touch began and whether it ended where it began, and how many
    // taps in a row it was: a press soon after a tap in the same place is the next tap of a double tap.
    struct Tap {
        QPointF position;
        ulong time = 0;
        int count = 0;
        bool ended = false;
    };
    std::optional<Tap> tap_;
    KeyboardDamage keyboardDamage_{window_};
    uikit::HandlerList<uikit::CGFloat>::Token keyboardToken_ = 0;
    std::function<void()> framePainted_;
};

}  // namespace render
