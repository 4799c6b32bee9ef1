#include "platform/modal_deferral.h"

#include <QMetaObject>
#include <QObject>

namespace platform {
namespace {

int deferralDepth = 0;

} // namespace

ModalDeferral::ModalDeferral()
{
    ++deferralDepth;
}

ModalDeferral::~ModalDeferral()
{
    --deferralDepth;
}

bool ModalsDeferred()
{
    return deferralDepth > 0;
}

void RunModal(QObject& context, std::function<void()> open)
{
    if (!ModalsDeferred()) {
        open();
        return;
    }
    // Posted work goes through RunModal again: an event loop that runs inside
    // the tick (never a modal one) must not open it there either.
    QMetaObject::invokeMethod(
        &context, [&context, open = std::move(open)] { RunModal(context, open); },
        Qt::QueuedConnection);
}

} // namespace platform
