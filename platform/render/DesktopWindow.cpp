/*
 * Shows a UIWindow in a raster Qt window and turns Qt's mouse, wheel and key events into toolkit
 * input. For output, scheduleFrame asks Qt for an UpdateRequest, and paintFrame then commits
 * pending changes, takes the damage, widens it to whole pixels and paints it. For input, positions
 * pass through toPoints, touchedRoot picks the window's tree or a keyboard bar, and the result
 * drives a touch, a scroll or a picker wheel. Both ways share one factor, scale_ over the device
 * pixel ratio. All of it runs on the main thread.
 */
#include "platform/render/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QLineF>
#include <QScreen>
#include <QStyleHints>
#include <QWheelEvent>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/render/WindowRenderer.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/ScrollWheelResponder.h"
#include "platform/uikit/input/TextFieldOrder.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/views/UIWindow.h"

namespace render {
namespace {

using uikit::CGFloat;
using uikit::CGPoint;
using uikit::CGRect;

// How far one notch of a mouse wheel scrolls, in points.
constexpr CGFloat pointsPerWheelNotch = 40;

// Judges whole code points rather than UTF-16 units, so a surrogate pair counts as one character.
// Empty text, as a modifier key alone gives, and control characters are turned away, so such keys
// type nothing.
bool printable(const QString& text) {
    const auto codePoints = text.toUcs4();
    return !codePoints.isEmpty() && std::all_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return QChar::isPrint(c); });
}

}  // namespace

// Sets up the main screen before the window shows, so that its size and scale are in place when
// makeKeyAndVisible runs. keyboardDamage_ is built from window_ and relies on window_ being
// declared before it.
DesktopWindow::DesktopWindow(std::shared_ptr<uikit::UIWindow> window, DesktopWindowSettings settings)
    : window_(std::move(window)), settings_(settings), backingStore_(this) {
    if (!platform::isMainThread()) platform::fatal("DesktopWindow: windows live on the main thread only");
    setSurfaceType(QSurface::RasterSurface);
    setTitle(QStringLiteral("Vedra"));
    scale_ = settings_.scale.value_or(devicePixelRatio());
    // Qt sizes windows in device-independent pixels, so the factor is what the wanted scale adds
    // to the display's own ratio. With 390 x 844 points, scale 3 and ratio 2 it is 1.5 and the
    // window 585 x 1266; fractions round up so that the last points still fit.
    const qreal factor = scale_ / devicePixelRatio();
    const QSize size(int(std::ceil(settings_.size.width * factor)), int(std::ceil(settings_.size.height * factor)));
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);

    uikit::UIScreen::main().setBounds({{0, 0}, settings_.size});
    uikit::UIScreen::main().setScale(scale_);
    window_->setFrame({{0, 0}, settings_.size});
    window_->setSafeAreaInsets(settings_.safeArea);
    // Set before the window shows, so that a display request made while it becomes key already
    // schedules a frame.
    window_->setDisplayHandler([this] { scheduleFrame(); });
    window_->makeKeyAndVisible();

    // Waits out the rest of a refresh interval when an update comes early. Qt's default coarse
    // timer may be off by 5 percent, hence the precise one.
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { paintFrame(); });
    // A change of the keyboard is a change of what shows.
    keyboardToken_ = uikit::Keyboard::shared().visibleHeightChanged.add([this](CGFloat) { scheduleFrame(); });
}

// The handlers capture this, and both the shared keyboard and a window held elsewhere can outlive
// it, so they are withdrawn before the members go.
DesktopWindow::~DesktopWindow() {
    uikit::Keyboard::shared().visibleHeightChanged.remove(keyboardToken_);
    window_->setDisplayHandler(nullptr);
    touch_.reset();
}

// At scale 3 on a display of ratio 2 the point (100, 200) lies at (150, 300); toPoints is the
// inverse.
QPointF DesktopWindow::toWindow(CGPoint point) const {
    const qreal factor = scale_ / devicePixelRatio();
    return {point.x * factor, point.y * factor};
}

CGPoint DesktopWindow::toPoints(QPointF position) const {
    const qreal factor = scale_ / devicePixelRatio();
    return {position.x() / factor, position.y() / factor};
}

bool DesktopWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest: {
            // At most one frame per refresh of the display.
            const qint64 interval = std::max<qint64>(1, qint64(std::floor(1000 / std::max(1.0, screen()->refreshRate()))));
            // At 60 Hz the interval is 16 ms: an update 10 ms after the last frame starts the
            // timer for the remaining 6, and further updates meanwhile leave the running timer
            // alone. Before the first frame the clock is not valid, and painting happens at once.
            if (sinceFrame_.isValid() && sinceFrame_.elapsed() < interval) {
                if (!frameTimer_.isActive()) frameTimer_.start(int(interval - sinceFrame_.elapsed()));
            } else {
                paintFrame();
            }
            return true;
        }
        case QEvent::Close:
            endTouch();
            break;
        default:
            break;
    }
    return QWindow::event(event);
}

// The backing store's old pixels cannot be relied on after a resize, so the whole screen is
// painted, at once and without waiting for the refresh interval.
void DesktopWindow::exposeEvent(QExposeEvent*) {
    if (!isExposed()) return;
    backingStore_.resize(size());
    paintAll_ = true;
    paintFrame();
}

// Qt merges requests made before the next UpdateRequest into one, so this may be called for each
// small change.
void DesktopWindow::scheduleFrame() { requestUpdate(); }

void DesktopWindow::paintFrame() {
    if (!platform::isMainThread()) platform::fatal("DesktopWindow: painting happens on the main thread only");
    if (!isExposed()) return;
    // The commit marks the damage, so it must come before takeDamage, or the pending changes would
    // miss this frame.
    uikit::CATransaction::flush();
    // Animations move on their own, also while they wait out a delay: frames go on while they run.
    if (!uikit::UIView::runningAnimations().empty()) scheduleFrame();
    std::vector<CGRect> damage = window_->takeDamage();
    const CGRect screenArea{{0, 0}, settings_.size};
    if (paintAll_) damage = {screenArea};
    paintAll_ = false;
    if (damage.empty()) return;
    // Added after the check for empty damage, so that a keyboard standing still does not cause
    // frames by itself.
    keyboardDamage_.addCovered(damage);
    sinceFrame_.restart();

    // Each part is widened to whole pixels of the window, so that no pixel is left half painted.
    const qreal factor = scale_ / devicePixelRatio();
    const QRect windowPixels(QPoint(0, 0), size());
    QRegion region;
    std::vector<CGRect> areas;
    for (const CGRect& rect : damage) {
        // At factor 1.5 a part from y 1 to 2 covers 1.5 to 3 in the window and is widened to 1 to
        // 3. Turned back into points that is 0.67 to 2, the area the views are asked to paint.
        const QRect pixels =
            QRectF(rect.minX() * factor, rect.minY() * factor, rect.width() * factor, rect.height() * factor).toAlignedRect() &
            windowPixels;
        if (pixels.isEmpty()) continue;
        region += pixels;
        areas.push_back({pixels.x() / factor, pixels.y() / factor, pixels.width() / factor, pixels.height() / factor});
    }
    backingStore_.beginPaint(region);
    {
        // The inner scope ends the painter before endPaint, as Qt requires of painters on a
        // backing store.
        QPainter painter(backingStore_.paintDevice());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(factor, factor);
        for (const CGRect& area : areas) paintWindow(*window_, painter, area);
    }
    backingStore_.endPaint();
    backingStore_.flush(region);
    if (framePainted_) framePainted_();
}

// With a keyboard 300 high on a screen of 844, its top is at 544. If the accessory bar is 44 high,
// it takes 544 up to 588 and the input view follows: a point at 600 gets the offset -588 and lies
// at 12 in that view, given bounds that start at 0.
std::shared_ptr<uikit::UIView> DesktopWindow::touchedRoot(CGPoint point, CGPoint& offset) const {
    const auto& keyboard = uikit::Keyboard::shared();
    CGFloat top = settings_.size.height - keyboard.visibleHeight();
    if (keyboard.isVisible() && point.y >= top) {
        // The keyboard's bars are drawn one under the other from its top, each at its own bounds' origin.
        for (const auto& bar : {keyboard.accessoryView(), keyboard.inputView()}) {
            if (!bar) continue;
            const CGFloat height = bar->frame().height();
            if (point.y < top + height) {
                offset = {bar->bounds().origin.x, bar->bounds().origin.y - top};
                return bar;
            }
            top += height;
        }
        // On the keyboard but below its bars there is nothing to touch; the view hidden beneath
        // must not get the press.
        return nullptr;
    }
    offset = window_->bounds().origin;
    return window_;
}

void DesktopWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || touch_) return;
    // A finger lands on what is laid out now.
    uikit::CATransaction::flush();
    const CGPoint point = toPoints(event->position());
    const auto root = touchedRoot(point, touchOffset_);
    if (!root) return;
    const auto* hints = QGuiApplication::styleHints();
    // Time is measured from press to press, and the earlier touch must have ended near its start.
    // Three quick clicks in one place thus count 1, 2, 3, and a slower or more distant one starts
    // again at 1.
    const bool again = tap_ && tap_->ended && event->timestamp() - tap_->time <= ulong(hints->mouseDoubleClickInterval()) &&
                       QLineF(tap_->position, event->position()).length() <= hints->mouseDoubleClickDistance();
    tap_ = Tap{event->position(), event->timestamp(), again ? tap_->count + 1 : 1};
    touch_ = std::make_unique<uikit::TouchSequence>(root, CGPoint{point.x + touchOffset_.x, point.y + touchOffset_.y}, tap_->count);
}

void DesktopWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!touch_) return;
    const CGPoint point = toPoints(event->position());
    // The offset found at the press is kept for the whole touch, so a drag that leaves the
    // keyboard is still told in the coordinates of the tree it began in.
    touch_->moveTo(CGPoint{point.x + touchOffset_.x, point.y + touchOffset_.y});
}

void DesktopWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !touch_) return;
    const CGPoint point = toPoints(event->position());
    // The sequence may end the window's life (a screen closing): it is let go first.
    const auto touch = std::move(touch_);
    // A release far from the press was a drag, so the next press does not continue a double tap.
    if (tap_)
        tap_->ended = QLineF(tap_->position, event->position()).length() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    touch->moveTo(CGPoint{point.x + touchOffset_.x, point.y + touchOffset_.y});
    touch->end();
}

// Drops the sequence without calling its end, unlike a release of the button.
void DesktopWindow::endTouch() { touch_.reset(); }

// Climbs from the view under the pointer to its ancestors until one takes the wheel. Nothing is
// remembered between events, so the taker can change as content moves under the pointer.
void DesktopWindow::wheelEvent(QWheelEvent* event) {
    uikit::CATransaction::flush();
    const CGPoint point = toPoints(event->position());
    // A notch of the wheel moves a list by a few lines and a picker wheel by one row; a view may take it itself.
    const bool notched = event->pixelDelta().isNull();
    // Qt reports 120 units for one notch of a common wheel, so 120 becomes 1 notch and, without
    // pixel deltas, 40 points.
    const QPointF notches = QPointF(event->angleDelta()) / 120.0;
    const CGPoint delta = notched ? CGPoint{notches.x() * pointsPerWheelNotch, notches.y() * pointsPerWheelNotch}
                                  : toPoints(QPointF(event->pixelDelta()));
    CGPoint offset;
    const auto root = touchedRoot(point, offset);
    if (!root) return;
    const CGPoint inRoot{point.x + offset.x, point.y + offset.y};
    for (auto view = root->hitTest(inRoot); view; view = view->superview()) {
        // A responder that answers false does not stop the search: the same view is still tried as
        // a picker or a scroll view.
        if (const auto taker = std::dynamic_pointer_cast<uikit::ScrollWheelResponder>(view);
            taker && taker->scrollWheel(root->convert(inRoot, view.get()), notches.y()))
            break;
        if (const auto picker = std::dynamic_pointer_cast<uikit::UIPickerView>(view)) {
            picker->scrollWheel(notched ? -notches.y() * uikit::UIPickerView::rowHeight : -delta.y);
            break;
        }
        const auto scrollView = std::dynamic_pointer_cast<uikit::UIScrollView>(view);
        // A scroll view with no room along the wheel's direction leaves the event to an outer one.
        // One that has room but stands at its end still takes it, so the outer view does not start
        // to move.
        if (!scrollView || !scrollView->isScrollEnabled()) continue;
        const CGPoint least = scrollView->minimumContentOffset(), most = scrollView->maximumContentOffset();
        const bool across = most.x > least.x && delta.x != 0, down = most.y > least.y && delta.y != 0;
        CGPoint contentOffset = scrollView->contentOffset();
        // Content left out of range settles into it under the wheel, whichever way it turns.
        const bool outOfRange = contentOffset.x < least.x || contentOffset.x > most.x || contentOffset.y < least.y ||
                                contentOffset.y > most.y;
        if (!across && !down && !outOfRange) continue;
        if (across) contentOffset.x -= delta.x;
        if (down) contentOffset.y -= delta.y;
        // With a least offset of 0, a list at 20 turned back by one notch would reach -20 and
        // stops at 0.
        scrollView->setContentOffset({std::clamp(contentOffset.x, least.x, most.x), std::clamp(contentOffset.y, least.y, most.y)});
        break;
    }
}

void DesktopWindow::keyPressEvent(QKeyEvent* event) {
    auto& keyboard = uikit::Keyboard::shared();
    if (event->matches(QKeySequence::Paste)) {
        keyboard.paste(QGuiApplication::clipboard()->text().toStdString());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        keyboard.selectAll();
        return;
    }
    // Without a selection to take, as far as the keyboard answers none, the clipboard keeps what
    // it had.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        const auto taken = event->matches(QKeySequence::Cut) ? keyboard.cut() : keyboard.copy();
        if (taken) QGuiApplication::clipboard()->setText(QString::fromStdString(*taken));
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace: keyboard.deleteBackward(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: keyboard.pressReturn(); return;
        case Qt::Key_Left: keyboard.moveCaret(false); return;
        case Qt::Key_Right: keyboard.moveCaret(true); return;
        case Qt::Key_Up:
            // When no picker wheel takes the turn, up and down move the caret just as Home and End
            // do.
            if (!keyboard.turnWheel(-1)) keyboard.moveCaret(false, true);
            return;
        case Qt::Key_Down:
            if (!keyboard.turnWheel(1)) keyboard.moveCaret(true, true);
            return;
        case Qt::Key_Home: keyboard.moveCaret(false, true); return;
        case Qt::Key_End: keyboard.moveCaret(true, true); return;
        // Shift+Tab comes as a back tab from most desktops and as Tab with Shift from others.
        case Qt::Key_Tab: uikit::tabToTextField(*window_, !(event->modifiers() & Qt::ShiftModifier)); return;
        case Qt::Key_Backtab: uikit::tabToTextField(*window_, false); return;
        case Qt::Key_Escape:
            // The way out of what shows now.
            uikit::CATransaction::flush();
            uikit::performEscape(*window_);
            return;
        default: break;
    }
    // Reached by keys that no case above took; their text is typed if it is printable throughout.
    if (printable(event->text())) keyboard.type(event->text().toStdString());
}

}  // namespace render
