/*
 * Turns a scroll view's offset listeners into a stream: each subscription adds its own listener,
 * and disposing of it takes that listener away.
 */
#include "platform/uikit/lists/ScrollStreams.h"

#include "platform/uikit/lists/UIScrollView.h"

namespace uikit {

rx::Observable<CGPoint> contentOffset(const std::shared_ptr<UIScrollView>& scrollView) {
    std::weak_ptr<UIScrollView> weak = scrollView;
    return rx::Observable<CGPoint>::create([weak](rx::AnyObserver<CGPoint> observer) {
        const auto strong = weak.lock();
        // A subscriber arriving after the view is gone gets no values and no completion.
        if (!strong) return rx::Disposable();
        const auto token = strong->contentOffsetChanged.add([observer](CGPoint offset) { observer.onNext(offset); });
        observer.onNext(strong->contentOffset());
        return rx::Disposable([weak, token] {
            if (const auto current = weak.lock()) current->contentOffsetChanged.remove(token);
        });
    });
}

}  // namespace uikit
