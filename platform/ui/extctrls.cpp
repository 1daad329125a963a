#include "platform/ui/extctrls.h"

#include "platform/ui/detail/qt.h"
#include "platform/ui/imagelist.h"

#include <platform/sys/error.h>

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace platform::ui {

using detail::Q;
using detail::S;

// ---- Panel, GroupBox

Panel::Panel(Component* owner) : Control(owner, new QFrame) {
    auto* f = static_cast<QFrame*>(Widget());
    f->resize(185, 41);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    caption_ = new QLabel(f);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->lower();
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(caption_);
    SetTabStop(false);
}
std::string Panel::Caption() const { return S(caption_->text()); }
void Panel::SetCaption(const std::string& caption) { caption_->setText(Q(caption)); }
void Panel::SetBevel(bool raised) {
    auto* f = static_cast<QFrame*>(Widget());
    f->setFrameShape(raised ? QFrame::Panel : QFrame::NoFrame);
}

GroupBox::GroupBox(Component* owner) : Control(owner, new QGroupBox), box_(static_cast<QGroupBox*>(Widget())) {
    box_->resize(185, 105);
    SetTabStop(false);
}
std::string GroupBox::Caption() const { return S(box_->title()); }
void GroupBox::SetCaption(const std::string& caption) { box_->setTitle(Q(caption)); }

// ---- RadioGroup

RadioGroup::RadioGroup(Component* owner)
    : Control(owner, new QGroupBox), box_(static_cast<QGroupBox*>(Widget())), group_(new QButtonGroup(box_)) {
    box_->resize(185, 105);
    // The options spread over the box as a classic radio group's do: narrow
    // borders and no gap between rows (the style's defaults take a third of a
    // box designed for those metrics and squash the options).
    auto* grid = new QGridLayout(box_);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(6);
    items_.onChange = [this] { Rebuild(); };
    // The group takes the focus as a classic one does (Tab and Enter stop on it): on its chosen option.
    box_->setFocusPolicy(Qt::TabFocus);
    QObject::connect(group_, &QButtonGroup::idToggled, [this](int id, bool on) {
        if (!on) return;
        box_->setFocusProxy(group_->button(id));
        index_ = id;
        Guard([this] { DoClick(); });
    });
}
std::string RadioGroup::Caption() const { return S(box_->title()); }
void RadioGroup::SetCaption(const std::string& caption) { box_->setTitle(Q(caption)); }
void RadioGroup::SetColumns(int n) {
    columns_ = n < 1 ? 1 : n;
    Rebuild();
}

void RadioGroup::Rebuild() {
    box_->setFocusProxy(nullptr);
    for (auto* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(box_->layout());
    const int n = items_.Count();
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(Q(items_[i]), box_);
        group_->addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    box_->setFocusProxy(n > 0 ? group_->button(0) : nullptr);
    index_ = -1;
}

void RadioGroup::SetItemIndex(int i) {
    if (i < 0 || i >= items_.Count()) {
        group_->setExclusive(false);
        for (auto* b : group_->buttons()) b->setChecked(false);
        group_->setExclusive(true);
        index_ = -1;
        return;
    }
    group_->button(i)->setChecked(true);
}

// ---- PageControl, TabSheet

PageControl::PageControl(Component* owner) : Control(owner, new QTabWidget), tabs_(static_cast<QTabWidget*>(Widget())) {
    tabs_->resize(289, 193);
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this] {
        if (!syncing_ && OnChange) Guard([this] { OnChange(*this); });
    });
}

void PageControl::Sync() {
    syncing_ = true;
    TabSheet* active = ActivePage();
    while (tabs_->count()) tabs_->removeTab(0);
    for (TabSheet* p : pages_)
        if (p->TabVisible()) tabs_->addTab(p->Widget(), Q(p->Caption()));
    if (active && active->TabVisible()) tabs_->setCurrentWidget(active->Widget());
    syncing_ = false;
}

TabSheet* PageControl::ActivePage() const {
    QWidget* w = tabs_->currentWidget();
    for (TabSheet* p : pages_)
        if (p->Widget() == w) return p;
    return nullptr;
}
void PageControl::SetActivePage(TabSheet* page) {
    if (page && page->TabVisible()) tabs_->setCurrentWidget(page->Widget());
}
int PageControl::ActivePageIndex() const {
    TabSheet* a = ActivePage();
    return a ? a->PageIndex() : -1;
}
void PageControl::SetActivePageIndex(int i) {
    if (i >= 0 && i < PageCount()) SetActivePage(pages_[static_cast<std::size_t>(i)]);
}

void PageControl::SetShowTabs(bool on) { tabs_->tabBar()->setVisible(on); }

TabSheet::TabSheet(PageControl& pages) : Control(pages.Owner(), new QWidget), pages_(pages) {
    SetParent(&pages);
    SetTabStop(false);
    pages_.pages_.push_back(this);
    pages_.Sync();
}
void TabSheet::SetCaption(const std::string& caption) {
    caption_ = caption;
    pages_.Sync();
}
int TabSheet::PageIndex() const {
    for (std::size_t i = 0; i < pages_.pages_.size(); ++i)
        if (pages_.pages_[i] == this) return static_cast<int>(i);
    return -1;
}
void TabSheet::SetTabVisible(bool on) {
    tabVisible_ = on;
    pages_.Sync();
}

// ---- Image

Image::Image(Component* owner) : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    label_->resize(105, 105);
    label_->setAlignment(Qt::AlignCenter);
    SetTabStop(false);
}
void Image::LoadFromFile(const std::string& path) {
    QPixmap p;
    if (!p.load(Q(path))) throw platform::sys::Exception("Não foi possível abrir a imagem " + path);
    path_ = path;
    desenhada_ = false;
    Paint();
}
void Image::SetPicture(const ImageList& images, int index) {
    const QPixmap* p = images.Pixmap(index);
    path_.clear();
    desenhada_ = p != nullptr;
    if (p) label_->setPixmap(*p);
    else label_->clear();
}
void Image::SetHandCursor(bool on) {
    if (on) label_->setCursor(Qt::PointingHandCursor);
    else label_->unsetCursor();
}
void Image::Clear() {
    path_.clear();
    desenhada_ = false;
    label_->clear();
}
bool Image::Empty() const { return path_.empty() && !desenhada_; }
int Image::PictureWidth() const {
    if (desenhada_) return label_->pixmap().width();
    return path_.empty() ? 0 : QPixmap(Q(path_)).width();
}
void Image::SetStretch(bool on) {
    stretch_ = on;
    label_->setScaledContents(on);
    if (!path_.empty()) Paint();
}
void Image::Paint() { label_->setPixmap(QPixmap(Q(path_))); }

// ---- StatusBar

namespace {
struct PanelClickWatch : QObject {
    std::function<void()> onDouble;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) onDouble();
        return false;
    }
};
}  // namespace

StatusBar::StatusBar(Component* owner) : Control(owner, new QFrame) {
    auto* f = static_cast<QFrame*>(Widget());
    f->resize(400, 19);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(2);
    SetTabStop(false);
    SetAlign(ui::Align::Bottom);
}
int StatusBar::AddPanel(int width, const std::string& text) {
    auto* lab = new QLabel(Q(text), Widget());
    lab->setFrameShape(QFrame::StyledPanel);
    lab->setFrameShadow(QFrame::Sunken);
    auto* l = static_cast<QHBoxLayout*>(Widget()->layout());
    // Only the last panel stretches.
    for (QLabel* p : panels_) p->setFixedWidth(p->property("mvWidth").toInt());
    lab->setProperty("mvWidth", width);
    lab->setMinimumWidth(width);
    l->addWidget(lab, 1);
    lab->setToolTip(Q(text));
    const int index = PanelCount();
    auto* watch = new PanelClickWatch;
    watch->setParent(lab);
    watch->onDouble = [this, index] { Control::Guard([&] { DoublePanelClick(index); }); };
    lab->installEventFilter(watch);
    panels_.push_back(lab);
    ownHint_.push_back(false);
    return index;
}
int StatusBar::PanelWidth(int i) const { return panels_.at(static_cast<std::size_t>(i))->property("mvWidth").toInt(); }
void StatusBar::SetPanelWidth(int i, int width) {
    QLabel* p = panels_.at(static_cast<std::size_t>(i));
    p->setProperty("mvWidth", width);
    if (static_cast<std::size_t>(i) + 1 < panels_.size()) p->setFixedWidth(width);
    else p->setMinimumWidth(width);
}
std::string StatusBar::PanelText(int i) const { return S(panels_.at(static_cast<std::size_t>(i))->text()); }
void StatusBar::SetPanelText(int i, const std::string& text) {
    QLabel* p = panels_.at(static_cast<std::size_t>(i));
    p->setText(Q(text));
    if (!ownHint_.at(static_cast<std::size_t>(i))) p->setToolTip(Q(text));
}
std::string StatusBar::PanelHint(int i) const { return S(panels_.at(static_cast<std::size_t>(i))->toolTip()); }
void StatusBar::SetPanelHint(int i, const std::string& hint) {
    ownHint_.at(static_cast<std::size_t>(i)) = true;
    panels_.at(static_cast<std::size_t>(i))->setToolTip(Q(hint));
}
void StatusBar::DoublePanelClick(int panel) {
    if (OnPanelDblClick) OnPanelDblClick(*this, panel);
}
void StatusBar::SetSimpleText(const std::string& text) {
    if (panels_.empty()) AddPanel(100);
    SetPanelText(0, text);
}

// ---- ToolBar, ToolButton

ToolBar::ToolBar(Component* owner) : Control(owner, new QFrame) {
    auto* l = new QHBoxLayout(Widget());
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    l->addStretch(1);
    Widget()->resize(400, 58);
    SetTabStop(false);
    SetAlign(ui::Align::Top);
}

ToolButton::ToolButton(ToolBar& bar, bool separator)
    : Control(bar.Owner(), separator ? static_cast<QWidget*>(new QFrame) : new QToolButton) {
    SetParent(&bar);
    auto* l = static_cast<QHBoxLayout*>(bar.Widget()->layout());
    if (separator) {
        auto* f = static_cast<QFrame*>(Widget());
        f->setFrameShape(QFrame::VLine);
        f->setFixedWidth(8);
        SetTabStop(false);
    } else {
        button_ = static_cast<QToolButton*>(Widget());
        button_->setFixedSize(bar.buttonWidth_, bar.buttonHeight_);
        button_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button_->setIconSize(QSize(32, 32));
        button_->setAutoRaise(true);
        button_->setFocusPolicy(Qt::NoFocus);
        SetTabStop(false);
        QObject::connect(button_, &QToolButton::clicked, [this] { Guard([this] { DoClick(); }); });
    }
    l->insertWidget(l->count() - 1, Widget());
}
std::string ToolButton::Caption() const { return button_ ? S(button_->text()) : std::string(); }
void ToolButton::SetCaption(const std::string& caption) { if (button_) button_->setText(Q(caption)); }
void ToolButton::LoadGlyph(const std::string& pngPath) { if (button_) button_->setIcon(QIcon(Q(pngPath))); }

// ---- ProgressBar

ProgressBar::ProgressBar(Component* owner) : Control(owner, new QProgressBar), bar_(static_cast<QProgressBar*>(Widget())) {
    bar_->resize(150, 17);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    SetTabStop(false);
}
int ProgressBar::Min() const { return bar_->minimum(); }
int ProgressBar::Max() const { return bar_->maximum(); }
int ProgressBar::Position() const { return bar_->value(); }
void ProgressBar::SetMin(int v) { bar_->setMinimum(v); }
void ProgressBar::SetMax(int v) { bar_->setMaximum(v); }
void ProgressBar::SetPosition(int v) { bar_->setValue(v); }

// ---- Timer

Timer::Timer(Component* owner) : Component(owner), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [this] {
        try {
            Fire();
        } catch (...) {
            Control::HandleError(std::current_exception());
        }
    });
    Restart();
}
Timer::~Timer() { delete timer_; }
void Timer::SetInterval(int ms) {
    interval_ = ms;
    Restart();
}
void Timer::SetEnabled(bool on) {
    enabled_ = on;
    Restart();
}
void Timer::Restart() {
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}
void Timer::Fire() {
    if (enabled_ && OnTimer) OnTimer(*this);
}

}  // namespace platform::ui
