#include "mapedit/tab.h"

#include "common/qt_colour.h"
#include "mapedit/map_grid.h"
#include "mapedit/qt_text_measure.h"
#include "mapedit/rgb_value_colour.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int BASE_PIXELS_PER_INCH = 96;
constexpr int STRIP_WIDTH_AT_BASE = 15;
constexpr int ROW_HEADER_AT_BASE = 65;
constexpr int CELL_GRID_ROW_HEADER_AT_BASE = 45;

constexpr std::array<TColor, COLOUR_COUNT> INITIAL_COLOURS{0xFFFFFF, 0xC0C0C0, 0xE4D6D4, 0xF4EEEC,
                                                           0xFF8844, 0xC0C0C0, 0x808080, 0x88F444,
                                                           0x00AAAA, 0x44F444, 0x44F4F4, 0xDDDDDD};

// Mice turn 120 units a notch; touchpads and fine wheels send parts of it.
constexpr int WHEEL_NOTCH = 120;

// One flag for all map editors: a message that arrives while another is
// being handled (a modal loop inside a handler) is dropped, not queued.
bool handlingMessage = false;

// Left releases that arrived while the flag was set. Dropping them would
// leave a drag running with the button up, so they run, still guarded,
// once the handler that set the flag returns.
std::vector<std::function<void()>> heldBackReleases;

class MessageGuard {
public:
    MessageGuard() : entered_(!handlingMessage) { handlingMessage = true; }
    ~MessageGuard()
    {
        if (!entered_) {
            return;
        }
        while (!heldBackReleases.empty()) {
            const std::function<void()> release = std::move(heldBackReleases.front());
            heldBackReleases.erase(heldBackReleases.begin());
            release();
        }
        handlingMessage = false;
    }
    MessageGuard(const MessageGuard&) = delete;
    MessageGuard& operator=(const MessageGuard&) = delete;
    explicit operator bool() const { return entered_; }

private:
    bool entered_;
};

} // namespace

TTab::TTab(QWidget* owner, int width, int height, std::uint32_t options, int pixelsPerInch)
    : QWidget(owner), WorkBuffer(GRID_CELLS, 0),
      measureFactory_([](const QFont& font) { return std::make_unique<QtTextMeasure>(font); })
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The right press shows the popup menu itself; the context-menu event
    // that follows must not show the parent's menu as well.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(0, 0);
    if (pixelsPerInch <= 0) {
        pixelsPerInch = owner != nullptr ? owner->logicalDpiY() : BASE_PIXELS_PER_INCH;
    }
    FormPixelsPerInch = pixelsPerInch;
    width = width == 0 ? DEFAULT_WIDTH : width;
    height = height == 0 ? DEFAULT_HEIGHT : height;
    resize(width, height);
    Options = options;
    Colours = INITIAL_COLOURS;
    ControlColour = ColourFromRgbValue(palette().color(QPalette::Button).rgb() & 0xFFFFFF);
    // The 3D view starts in the ISO2 angles.
    Buttons[TAB_CMD_VIEW_ISO2].Down = 1;
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TTab::ClipboardChanged);
    ClipboardChanged();
    StripWidth = FormPixelsPerInch * STRIP_WIDTH_AT_BASE / BASE_PIXELS_PER_INCH;
    RowHeaderWidth =
        FormPixelsPerInch *
        ((Options & TAB_OPT_CELL_GRID) != 0 ? CELL_GRID_ROW_HEADER_AT_BASE : ROW_HEADER_AT_BASE) /
        BASE_PIXELS_PER_INCH;
}

TTab::~TTab() = default;

void TTab::SetTextMeasureFactory(TextMeasureFactory factory)
{
    measureFactory_ = std::move(factory);
    fittedFonts_.Forget();
}

std::unique_ptr<TextMeasure> TTab::measure(const QFont& font) const
{
    return measureFactory_(font);
}

QFont TTab::fontOfSize(int size) const
{
    QFont sized = font();
    if (size > 0) {
        sized.setPointSize(size);
    } else if (size < 0) {
        sized.setPixelSize(-size); // a negative size is a height in pixels
    }
    return sized;
}

void TTab::paintEvent(QPaintEvent* event)
{
    if (Rendering != 0) {
        return;
    }
    // A control hidden while it changed draws now that it is seen.
    if (renderPending()) {
        render();
    }
    QPainter painter(this);
    // Piece by piece: under a clip of several pieces the picture would be
    // blended line by line, with helper threads woken for it.
    for (const QRect& piece : event->region()) {
        painter.setClipRect(piece);
        painter.drawImage(piece, Offscreen, piece);
    }
    painter.setClipping(false);
    if (hasFocus() && EditorOpen != 0 && CaretBlink < 8 && PrintMode == 0) {
        painter.setPen(QPen(QtColour(CaretColour), CaretRect.Width));
        painter.drawLine(CaretRect.X, CaretRect.Top, CaretRect.X, CaretRect.Top + CaretRect.Height);
    }
}

// The off-screen image follows the control's size when it is next drawn, so
// that a layout may resize the control: the bar and the table are laid out
// afresh and drawn.
void TTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() == Offscreen.size() || event->size().isEmpty()) {
        return;
    }
    if (CurrentSheet != nullptr) {
        BuildButtonBar();
        RepaintRequest |= REPAINT_LAYOUT;
        RedrawWhenSeen();
    }
}

void TTab::mouseMoveEvent(QMouseEvent* event)
{
    if (MessageGuard guard; guard) {
        endDragWithoutButton((event->buttons() & Qt::LeftButton) != 0);
        takeModifiers(event->modifiers());
        const QPoint at = event->position().toPoint();
        SetMousePos(at.x(), at.y());
    }
}

void TTab::mousePressEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (MessageGuard guard; guard && (left || event->button() == Qt::RightButton)) {
        takeModifiers(event->modifiers());
        const QPoint at = event->position().toPoint();
        SetMousePos(at.x(), at.y());
        if (!hasFocus()) {
            setFocus(Qt::MouseFocusReason);
        }
        if (left) {
            LeftButtonDown();
        } else {
            RightButtonDown();
        }
    }
}

void TTab::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (MessageGuard guard; guard && event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SetMousePos(at.x(), at.y());
        DoubleClicked();
    }
}

void TTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    MessageGuard guard;
    if (!guard) {
        heldBackReleases.push_back([editor = QPointer<TTab>(this), at] {
            if (editor != nullptr) {
                editor->releaseAt(at);
            }
        });
        return;
    }
    releaseAt(at);
}

void TTab::releaseAt(QPoint at)
{
    SetMousePos(at.x(), at.y());
    LeftButtonUp();
}

void TTab::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // A turn while a button is held would disturb a drag.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
        wheelRemainder_ = 0;
        return;
    }
    const int delta = event->angleDelta().y();
    if (event->phase() == Qt::ScrollBegin ||
        (wheelRemainder_ != 0 && delta != 0 && (delta > 0) != (wheelRemainder_ > 0))) {
        wheelRemainder_ = 0; // a new gesture, or a turn back, starts afresh
    }
    // One step per whole notch, so that a touchpad's stream of small
    // turns steps a map no faster than a mouse wheel.
    wheelRemainder_ += delta;
    while (std::abs(wheelRemainder_) >= WHEEL_NOTCH) {
        const int notch = wheelRemainder_ > 0 ? WHEEL_NOTCH : -WHEEL_NOTCH;
        wheelRemainder_ -= notch;
        if (MessageGuard guard; guard) {
            takeModifiers(event->modifiers());
            WheelTurned(notch);
        }
    }
}

void TTab::leaveEvent(QEvent*)
{
    if (MessageGuard guard; guard) {
        SetMousePos(0, 0);
    }
}

// Focus changes arrive inside other handlers (a press takes the focus), so
// they pass the guard: losing the focus must commit an open cell edit.
void TTab::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FocusGained();
}

void TTab::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    FocusLost();
}
