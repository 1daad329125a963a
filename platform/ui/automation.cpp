#include "platform/ui/automation.h"

#include "platform/ui/component.h"
#include "platform/ui/detail/qt.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/grids.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <QRadioButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <platform/ui/detail/sistema_janelas.h>

#include <cxxabi.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform::ui::automation {

namespace {

using detail::Q;
using detail::S;

constexpr int kMaxGridRows = 200;

std::string Demangled(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && d ? d.get() : t.name();
    if (const auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return n;
}

QString NoAmpersand(QString s) {
    s.replace("&&", QString(QChar(1)));
    s.remove('&');
    s.replace(QChar(1), "&");
    return s;
}

// "Class Name" of a widget: the control it is, else Qt's class and object name.
QString Identity(QWidget* w) {
    Control* c = ControlOf(w);
    if (c && c->Widget() == w) return Q(Demangled(typeid(*c)) + " " + c->Name()).trimmed();
    QString id = w->metaObject()->className();
    if (!w->objectName().isEmpty()) id += " " + w->objectName();
    if (c) id = Q(Demangled(typeid(*c)) + (c->Name().empty() ? "" : " " + c->Name())) + "/" + id;
    return id;
}

QString OneLine(QString s) {
    s.replace("\r\n", "\n");
    s.replace('\n', "\n    ");
    return s;
}

QString ItemViewText(QAbstractItemView* v) {
    QString out;
    QAbstractItemModel* m = v->model();
    if (!m) return out;
    // A list that reads its rows as they are wanted shows them all here, and counts them.
    while (m->canFetchMore(v->rootIndex())) m->fetchMore(v->rootIndex());
    if (auto* g = dynamic_cast<StringGrid*>(ControlOf(v)); g && g->Widget() == v) Control::Guard([g] { g->ReadAllRows(); });
    const int cols = m->columnCount(v->rootIndex());
    const int rows = m->rowCount(v->rootIndex());
    QStringList head;
    for (int c = 0; c < cols; ++c) head << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    auto* table = qobject_cast<QTableView*>(v);
    const bool headerShown = !table || table->horizontalHeader()->isVisible();
    if (headerShown && (cols > 1 || !head.join("").isEmpty()))
        out += "  " + Identity(v) + " header: " + head.join(" | ") + (v->hasFocus() ? " [focus]" : "") + "\n";
    const QModelIndex cur = v->currentIndex();
    for (int r = 0; r < rows && r < kMaxGridRows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << m->data(m->index(r, c, v->rootIndex()), Qt::DisplayRole).toString();
        out += "  " + Identity(v) + " [" + QString::number(r) + (cur.isValid() && cur.row() == r ? "*" : "") +
               "]: " + cells.join(" | ") + "\n";
    }
    if (rows > kMaxGridRows) out += "  " + Identity(v) + " ... " + QString::number(rows) + " rows\n";
    return out;
}

// The text a control shows, or a null string when it shows none.
QString ControlText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().isEmpty() ? QString() : l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal) return QString(e->text().size(), QChar('*'));
        return e->text();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QString t = NoAmpersand(b->text());
        if (b->isCheckable()) t += b->isChecked() ? " [x]" : " [ ]";
        return t;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? QString() : c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().isEmpty() ? QString() : NoAmpersand(g->title());
    if (auto* p = qobject_cast<QProgressBar*>(w)) return QString::number(p->value());
    if (auto* t = qobject_cast<QTabBar*>(w)) {
        QStringList tabs;
        for (int i = 0; i < t->count(); ++i)
            tabs << (i == t->currentIndex() ? "*" : "") + NoAmpersand(t->tabText(i));
        return tabs.join(" | ");
    }
    if (auto* m = qobject_cast<QMenuBar*>(w)) {
        QStringList items;
        for (QAction* a : m->actions())
            if (a->isVisible() && !a->isSeparator()) items << NoAmpersand(a->text());
        return items.join(" | ");
    }
    return QString();
}

void DumpMenu(QMenu* m, QString& out) {
    for (QAction* a : m->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        out += "  MenuItem " + a->objectName() + ": " + NoAmpersand(a->text()) + (a->isEnabled() ? "" : " [disabled]") +
               (a->menu() ? " >" : "") + "\n";
    }
}

void DumpWidget(QWidget* w, QString& out, bool insideView) {
    if (!w->isVisible()) return;
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w)) return;
    // A spin box's own line edit repeats its text.
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) return;
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        out += ItemViewText(v);
        insideView = true;
    } else if (const QString t = ControlText(w); !t.isNull() && (!insideView || qobject_cast<QLineEdit*>(w))) {
        out += "  " + Identity(w) + ": " + OneLine(t) + (w->hasFocus() ? " [focus]" : "") + "\n";
    }
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow()) DumpWidget(child, out, insideView);
    }
}

// Windows in the order they were last active, the latest at the back.
std::vector<QPointer<QWidget>>& History() {
    static std::vector<QPointer<QWidget>> h;
    return h;
}

void NoteActive(QWidget* now) {
    if (!now) return;
    QWidget* w = now->window();
    auto& h = History();
    std::erase_if(h, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    h.emplace_back(w);
}

QWidget* ActiveTop() {
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    // No window manager here gives the activation back when a window
    // closes: the one active before it is the one on top.
    auto& h = History();
    for (auto it = h.rbegin(); it != h.rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return nullptr;
}

// What a window manager does once the active window went (a dialog closed):
// the window on top is made active again, and so its focused control has the
// focus again.
void GiveBackActivation() {
    if (QApplication::activeWindow() || QApplication::activePopupWidget()) return;
    if (QWidget* top = ActiveTop(); top && top->isVisible()) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        QApplication::processEvents();
    }
}

// Visible top-level windows, the active one first.
std::vector<QWidget*> Windows() {
    std::vector<QWidget*> list;
    QWidget* active = ActiveTop();
    if (active && active->isVisible()) list.push_back(active);
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        QWidget* w = *it;
        if (w == active || !w->isVisible()) continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Desktop) continue;
        list.push_back(w);
    }
    return list;
}

QString WindowHeader(QWidget* w, bool active) {
    QString h = "window " + w->windowTitle() + " | ";
    Control* c = ControlOf(w);
    if (c && c->Widget() == w) h += Q(Demangled(typeid(*c))) + " " + Q(c->Name());
    else h += w->metaObject()->className();
    if (active) h += " [active]";
    if (w->isModal() || w->windowModality() != Qt::NonModal) h += " [modal]";
    return h.trimmed() + "\n";
}

struct Stroke {
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString text;
};

bool NamedKey(const QString& name, int& key, QString& text) {
    static const std::vector<std::pair<QString, std::pair<int, QString>>> names = {
        {"enter", {Qt::Key_Return, "\r"}},  {"return", {Qt::Key_Return, "\r"}},
        {"esc", {Qt::Key_Escape, QString(QChar(27))}}, {"escape", {Qt::Key_Escape, QString(QChar(27))}},
        {"tab", {Qt::Key_Tab, "\t"}},       {"backspace", {Qt::Key_Backspace, QString(QChar(8))}},
        {"bs", {Qt::Key_Backspace, QString(QChar(8))}}, {"space", {Qt::Key_Space, " "}},
        {"del", {Qt::Key_Delete, ""}},      {"delete", {Qt::Key_Delete, ""}},
        {"ins", {Qt::Key_Insert, ""}},      {"insert", {Qt::Key_Insert, ""}},
        {"home", {Qt::Key_Home, ""}},       {"end", {Qt::Key_End, ""}},
        {"pgup", {Qt::Key_PageUp, ""}},     {"pageup", {Qt::Key_PageUp, ""}},
        {"pgdn", {Qt::Key_PageDown, ""}},   {"pagedown", {Qt::Key_PageDown, ""}},
        {"up", {Qt::Key_Up, ""}},           {"down", {Qt::Key_Down, ""}},
        {"left", {Qt::Key_Left, ""}},       {"right", {Qt::Key_Right, ""}},
    };
    const QString n = name.toLower();
    for (const auto& [k, v] : names)
        if (k == n) {
            key = v.first;
            text = v.second;
            return true;
        }
    if (n.size() >= 2 && n[0] == 'f') {
        bool ok = false;
        const int f = n.mid(1).toInt(&ok);
        if (ok && f >= 1 && f <= 24) {
            key = Qt::Key_F1 + f - 1;
            text.clear();
            return true;
        }
    }
    return false;
}

Stroke CharStroke(char32_t c) {
    Stroke s;
    s.text = detail::CharText(c);
    const QString up = s.text.toUpper();
    if (c >= U'a' && c <= U'z') s.key = Qt::Key_A + static_cast<int>(c - U'a');
    else if (c >= U'A' && c <= U'Z') {
        s.key = Qt::Key_A + static_cast<int>(c - U'A');
        s.mods = Qt::ShiftModifier;
    } else if (c < 128) s.key = static_cast<int>(c);  // Qt's keys for ASCII are the characters
    else s.key = up.size() == 1 ? static_cast<int>(up[0].unicode()) : static_cast<int>(Qt::Key_unknown);
    return s;
}

// "{Ctrl+X}" and plain characters into key strokes; false with the fault.
bool ParseKeys(const QString& seq, std::vector<Stroke>& out, QString& why) {
    const std::u32string u = seq.toStdU32String();
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (u[i] != U'{') {
            out.push_back(CharStroke(u[i]));
            continue;
        }
        if (i + 1 < u.size() && u[i + 1] == U'{') {
            out.push_back(CharStroke(U'{'));
            ++i;
            continue;
        }
        const std::size_t end = u.find(U'}', i + 1);
        if (end == std::u32string::npos) {
            why = "unclosed {";
            return false;
        }
        const QString spec = QString::fromStdU32String(u.substr(i + 1, end - i - 1));
        i = end;
        QStringList parts = spec.split('+');
        const QString last = parts.takeLast();
        Stroke s;
        for (const QString& p : parts) {
            const QString m = p.toLower();
            if (m == "ctrl") s.mods |= Qt::ControlModifier;
            else if (m == "alt") s.mods |= Qt::AltModifier;
            else if (m == "shift") s.mods |= Qt::ShiftModifier;
            else {
                why = "unknown modifier " + p;
                return false;
            }
        }
        if (NamedKey(last, s.key, s.text)) {
            if (s.mods & (Qt::ControlModifier | Qt::AltModifier)) s.text.clear();
        } else if (last.size() == 1) {
            const QChar ch = last[0].toUpper();
            s.key = ch.unicode();
            if (s.mods & Qt::ControlModifier) {
                // A control character, as the keyboard gives with Ctrl+letter.
                s.text = ch >= 'A' && ch <= 'Z' ? QString(QChar(ch.unicode() - 'A' + 1)) : QString();
            } else if (s.mods & Qt::AltModifier) {
                s.text.clear();
            } else {
                s.text = (s.mods & Qt::ShiftModifier) ? QString(ch) : QString(last[0].toLower());
            }
        } else {
            why = "unknown key " + last;
            return false;
        }
        out.push_back(s);
    }
    return true;
}

// Where a key press goes: the focused control of the active (modal) window.
QWidget* KeyTarget() {
    QWidget* win = ActiveTop();
    if (!win) {
        const auto list = Windows();
        if (list.empty()) return nullptr;
        win = list.front();
    }
    if (qobject_cast<QMenu*>(win)) return win;  // an open menu takes the keys
    if (QApplication::activeWindow() != win) {
        win->activateWindow();
        QApplication::setActiveWindow(win);
    }
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != win) w = win->focusWidget() ? win->focusWidget() : win;
    return w;
}

// The window the key goes to (the focused control's), made when missing.
QWindow* KeyWindow(QString& why) {
    QWidget* target = KeyTarget();
    QWidget* top = target ? target->window() : nullptr;
    QWindow* w = top ? (top->windowHandle() ? top->windowHandle() : (top->winId(), top->windowHandle())) : nullptr;
    if (!w) why = "no window to take the key";
    return w;
}

// As a keyboard: the modifiers pressed first and let go last, each stroke
// pressed and released, all through the window system's path. A key that
// opens a modal window returns once that window's loop has ended.
bool SendStroke(const Stroke& s, QString& why) {
    struct Mod {
        Qt::KeyboardModifier mod;
        int key;
    };
    static const Mod kMods[] = {{Qt::ControlModifier, Qt::Key_Control},
                                {Qt::AltModifier, Qt::Key_Alt},
                                {Qt::ShiftModifier, Qt::Key_Shift}};
    Qt::KeyboardModifiers held;
    for (const Mod& m : kMods) {
        if (!(s.mods & m.mod)) continue;
        held |= m.mod;
        QPointer<QWindow> w = KeyWindow(why);
        if (!w) return false;
        qt_handleKeyEvent(w, QEvent::KeyPress, m.key, held, QString(), false, 1);
    }
    QPointer<QWindow> w = KeyWindow(why);
    if (!w) return false;
    qt_handleKeyEvent(w, QEvent::KeyPress, s.key, s.mods, s.text, false, 1);
    // The release goes where the focus is now (the press may have moved it or closed its window).
    if (!w) w = KeyWindow(why);
    if (w) qt_handleKeyEvent(w, QEvent::KeyRelease, s.key, s.mods, s.text, false, 1);
    for (auto it = std::rbegin(kMods); it != std::rend(kMods); ++it) {
        if (!(s.mods & it->mod)) continue;
        held &= ~it->mod;
        if (QWindow* now = KeyWindow(why)) qt_handleKeyEvent(now, QEvent::KeyRelease, it->key, held, QString(), false, 1);
    }
    why.clear();
    return true;
}

void FindWidgets(QWidget* w, const QString& name, std::vector<QWidget*>& found) {
    if (!w->isVisible()) return;
    Control* c = ControlOf(w);
    const bool own = c && c->Widget() == w;
    if ((own && Q(c->Name()) == name) || w->objectName() == name) found.push_back(w);
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && NoAmpersand(b->text()) == name) found.push_back(w);
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow()) FindWidgets(child, name, found);
}

QAction* FindAction(const QList<QAction*>& actions, const QString& name) {
    // "Menu > Item" walks the menus by caption.
    if (const qsizetype sep = name.indexOf(" > "); sep > 0) {
        const QString head = name.left(sep), rest = name.mid(sep + 3);
        for (QAction* a : actions)
            if (a->isVisible() && a->menu() && NoAmpersand(a->text()) == head) return FindAction(a->menu()->actions(), rest);
        return nullptr;
    }
    for (QAction* a : actions) {
        if (!a->isVisible()) continue;
        if (NoAmpersand(a->text()) == name || a->objectName() == name) return a;
        if (QMenu* m = a->menu())
            if (QAction* sub = FindAction(m->actions(), name)) return sub;
    }
    return nullptr;
}

// The focus a press of the mouse gives: Qt gives it only for the window
// system's own (spontaneous) presses, never for one sent to a widget, so the
// agent gives it as Qt does: the first enabled widget from the one under the
// pointer up to its window whose policy takes the focus on a click.
void GiveClickFocus(QWidget* w) {
    for (QWidget* f = w; f; f = f->parentWidget()) {
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            if (!f->hasFocus()) f->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (f->isWindow()) return;
    }
}

// A control made of parts (a date picker's text inside its frame, a grid's
// rows inside its scrolling frame) gets the button on the part under the
// pointer, as from the mouse: the picker's text then knows where the click
// was, the grid which row it was on.
QWidget* PartUnder(QWidget* w, QPointF& local) {
    QWidget* top = w->window();
    const QPoint inTop = w->mapTo(top, local.toPoint());
    if (QWidget* under = top->childAt(inTop); under && under != w && w->isAncestorOf(under) &&
                                               (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractScrollArea*>(w))) {
        local = QPointF(under->mapFrom(top, inTop));
        return under;
    }
    return w;
}

void MouseClick(QWidget* w, QPointF local) {
    GiveClickFocus(w);
    w = PartUnder(w, local);
    const QPointF global = w->mapToGlobal(local);
    QPointer<QWidget> alive(w);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (!alive) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
void MouseClick(QWidget* w) {
    // A check box or radio button takes the click on its box (its middle may be past a short text).
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return MouseClick(w, QPointF(std::min(8.0, w->width() / 2.0), w->height() / 2.0));
    MouseClick(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

// A double click or a right click in the middle of a control, as the window
// system delivers them: the second press of a double click comes as its own
// event; the right button's release brings the context menu.
void OtherClick(QWidget* w, Botao botao) {
    QPointF local(w->width() / 2.0, w->height() / 2.0);
    // A list is double-clicked on its current row (its first after a string
    // grid's title rows when none), not wherever its middle falls.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && botao == Botao::Duplo && view->model()) {
        int primeira = 0;
        if (auto* g = dynamic_cast<StringGrid*>(ControlOf(w))) primeira = g->FixedRows();
        QModelIndex i = view->currentIndex();
        if ((!i.isValid() || i.row() < primeira) && view->model()->rowCount() > primeira)
            i = view->model()->index(primeira, 0);
        if (i.isValid()) local = QPointF(view->viewport()->mapTo(view, view->visualRect(i).center()));
    }
    if (botao == Botao::Duplo) {
        MouseClick(w, local);
        QPointer<QWidget> alive(w = PartUnder(w, local));
        if (!alive) return;
        const QPointF global = w->mapToGlobal(local);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        if (!alive) return;
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        return;
    }
    GiveClickFocus(w);
    QPointer<QWidget> alive(w);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    if (!alive) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    if (!alive) return;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local.toPoint(), global.toPoint());
    QApplication::sendEvent(w, &menu);
}

// A page's tab by its caption, clicked where it is drawn.
bool ClickTab(QWidget* win, const QString& name) {
    for (QTabBar* bar : win->findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i)
            if (NoAmpersand(bar->tabText(i)).trimmed() == name && bar->isTabEnabled(i)) {
                MouseClick(bar, QPointF(bar->tabRect(i).center()));
                return true;
            }
    }
    return false;
}

bool SavePng(QWidget* w, const QString& path, QString& why) {
    w->ensurePolished();
    if (!w->grab().save(path, "PNG")) {
        why = "could not write " + path;
        return false;
    }
    return true;
}

bool SaveScreen(const QString& path, QString& why) {
    QRect area(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) area = s->geometry();
    QPixmap canvas(area.size());
    canvas.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&canvas);
    auto list = Windows();
    // The active window last, so it is on top as on the screen.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget* w = *it;
        w->ensurePolished();
        painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    painter.end();
    if (!canvas.save(path, "PNG")) {
        why = "could not write " + path;
        return false;
    }
    return true;
}

// A visible control by name or caption, a page tab or a menu item clicked
// as the mouse does (twice: a double click on the control).
bool ClickByName(const QString& name, QString& why, Botao botao) {
    // "BAR:n": panel n of the status bar BAR (panels have no names of their own).
    const qsizetype dois = name.lastIndexOf(':');
    bool numero = false;
    const int painel = dois > 0 ? name.mid(dois + 1).toInt(&numero) : -1;
    for (QWidget* win : Windows()) {
        std::vector<QWidget*> found;
        FindWidgets(win, name, found);
        if (found.empty() && numero) {
            std::vector<QWidget*> barras;
            FindWidgets(win, name.left(dois), barras);
            for (QWidget* b : barras)
                if (dynamic_cast<StatusBar*>(ControlOf(b))) {
                    const auto paineis = b->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
                    if (painel >= 0 && painel < paineis.size()) found.push_back(paineis[painel]);
                }
        }
        if (!found.empty()) {
            QWidget* w = found.front();
            if (!w->isEnabled()) {
                why = "control disabled: " + name;
                return false;
            }
            // A modal window keeps the mouse from the others, as on a screen.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && w->window() != modal) {
                why = "the modal window \"" + modal->windowTitle() + "\" keeps " + name + " from the mouse";
                return false;
            }
            if (QWidget* top = w->window(); QApplication::activeWindow() != top && !qobject_cast<QMenu*>(top)) {
                top->activateWindow();
                QApplication::setActiveWindow(top);
            }
            if (botao == Botao::Esquerdo) MouseClick(w);
            else OtherClick(w, botao);
            return true;
        }
        // Tabs and menus of a window under a modal one are out of reach.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && win != modal && !qobject_cast<QMenu*>(win))
            continue;
        if (ClickTab(win, name)) return true;
        if (auto* menu = qobject_cast<QMenu*>(win)) {
            if (QAction* a = FindAction(menu->actions(), name); a && a->isEnabled()) {
                // The item made current and Enter on it: the menu closes and the action runs.
                menu->setActiveAction(a);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
                QApplication::sendEvent(menu, &enter);
                return true;
            }
        }
        if (auto* bar = win->findChild<QMenuBar*>()) {
            if (QAction* a = FindAction(bar->actions(), name)) {
                if (!a->isEnabled()) {
                    why = "menu item disabled: " + name;
                    return false;
                }
                a->trigger();
                return true;
            }
        }
    }
    why = "no visible control named " + name;
    return false;
}

// Between an agent's steps (ms).
constexpr int kStepMs = 5;
// Longer than the toolkit's animated click of a button (100 ms).
constexpr int kAnimatedClickMs = 160;

// One step of a command and the pause before the next.
struct Passo {
    std::function<bool(QString&)> faz;
    int pausa = kStepMs;
};

// One client: its commands run one after the other, each in steps from
// timers, so a key that opens a modal window leaves the next steps to run
// inside that window's loop, as a user's next key would.
class Connection : public QObject {
public:
    explicit Connection(QLocalSocket* socket) : socket_(socket) {
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, [this] { Read(); });
        connect(socket_, &QLocalSocket::disconnected, this, [this] { deleteLater(); });
    }

private:
    void Read() {
        buffer_ += socket_->readAll();
        for (qsizetype nl; (nl = buffer_.indexOf('\n')) >= 0;) {
            QByteArray line = buffer_.left(nl);
            buffer_.remove(0, nl + 1);
            if (line.endsWith('\r')) line.chop(1);
            queue_.push_back(QString::fromUtf8(line));
        }
        QTimer::singleShot(0, this, [this] { Next(); });
    }

    void Next() {
        if (busy_ || queue_.empty()) return;
        busy_ = true;
        const QString line = queue_.front();
        queue_.pop_front();
        Run(line);
    }

    void Reply(bool ok, const QByteArray& payload) {
        if (socket_->state() == QLocalSocket::ConnectedState) {
            socket_->write((ok ? "ok " : "err ") + QByteArray::number(payload.size()) + "\n");
            socket_->write(payload);
            socket_->flush();
        }
        busy_ = false;
        QTimer::singleShot(0, this, [this] { Next(); });
    }
    void Reply(bool ok, const QString& payload) { Reply(ok, payload.toUtf8()); }

    // Each step schedules the next before it acts: an action that blocks in
    // a modal loop still lets the rest run.
    void RunSteps(std::shared_ptr<std::vector<Passo>> steps, std::size_t i) {
        if (i == steps->size()) {
            Reply(true, QByteArray());
            return;
        }
        QCoreApplication::sendPostedEvents();
        QPointer<Connection> self(this);
        auto failed = std::make_shared<bool>(false);
        QTimer::singleShot((*steps)[i].pausa, this, [this, steps, i, failed] {
            if (!*failed) RunSteps(steps, i + 1);
        });
        QString why;
        if (!(*steps)[i].faz(why)) {
            *failed = true;
            if (self) Reply(false, why);
        }
    }

    void Run(const QString& line) {
        const QString cmd = line.section(' ', 0, 0);
        const QString arg = line.section(' ', 1);
        if (cmd == "ping") return Reply(true, QByteArray::number(static_cast<qint64>(::getpid())));
        if (cmd == "text") return Reply(true, Q(ScreenText()));
        if (cmd == "keys") {
            auto strokes = std::make_shared<std::vector<Stroke>>();
            QString why;
            if (!ParseKeys(arg, *strokes, why)) return Reply(false, why);
            auto steps = std::make_shared<std::vector<Passo>>();
            // After an Alt letter the next step waits for the button's animated click.
            for (const Stroke& s : *strokes)
                steps->push_back({[s](QString& w) { return SendStroke(s, w); },
                                  (s.mods & Qt::AltModifier) ? kAnimatedClickMs : kStepMs});
            return RunSteps(steps, 0);
        }
        if (cmd == "click") {
            auto steps = std::make_shared<std::vector<Passo>>();
            steps->push_back({[name = arg](QString& why) { return ClickByName(name, why, Botao::Esquerdo); }});
            return RunSteps(steps, 0);
        }
        if (cmd == "dblclick") {
            auto steps = std::make_shared<std::vector<Passo>>();
            steps->push_back({[name = arg](QString& why) { return ClickByName(name, why, Botao::Duplo); }});
            return RunSteps(steps, 0);
        }
        if (cmd == "wait") return Wait(arg);
        if (cmd == "shot" || cmd == "screen") {
            QString why;
            if (!PathAccepted(arg, why)) return Reply(false, why);
            if (cmd == "screen") return SaveScreen(arg, why) ? Reply(true, arg) : Reply(false, why);
            QWidget* w = ActiveTop();
            if (!w) {
                const auto list = Windows();
                if (list.empty()) return Reply(false, QString("no visible window"));
                w = list.front();
            }
            return SavePng(w, arg, why) ? Reply(true, arg) : Reply(false, why);
        }
        Reply(false, "unknown command: " + cmd);
    }

    static bool PathAccepted(const QString& path, QString& why) {
        if (!path.startsWith('/') || !path.endsWith(".png") || path.contains("/../")) {
            why = "an absolute .png path is needed";
            return false;
        }
        return true;
    }

    void Wait(const QString& arg) {
        const qsizetype sp = arg.lastIndexOf(' ');
        bool ok = false;
        const int ms = sp > 0 ? arg.mid(sp + 1).toInt(&ok) : 0;
        const QRegularExpression re(arg.left(sp), QRegularExpression::MultilineOption);
        if (!ok || !re.isValid()) return Reply(false, QString("wait <regex> <ms>"));
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto* timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this, timer, re, ms, clock] {
            const QString text = Q(ScreenText());
            const bool matched = re.match(text).hasMatch();
            if (!matched && clock->elapsed() < ms) return;
            timer->stop();
            timer->deleteLater();
            Reply(matched, text);
        });
        timer->start();
    }

    QLocalSocket* socket_;
    QByteArray buffer_;
    std::deque<QString> queue_;
    bool busy_ = false;
};

bool PeerIsUs(QLocalSocket* s) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == ::getuid();
}

QLocalServer*& Server() {
    static QLocalServer* server = nullptr;
    return server;
}

}  // namespace

std::string ScreenText() {
    QString out;
    bool first = true;
    for (QWidget* w : Windows()) {
        out += WindowHeader(w, first && w == ActiveTop());
        first = false;
        if (auto* m = qobject_cast<QMenu*>(w)) DumpMenu(m, out);
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow()) DumpWidget(child, out, false);
    }
    return S(out);
}

bool SendKeys(const std::string& sequence, std::string* why) {
    std::vector<Stroke> strokes;
    QString fault;
    if (!ParseKeys(Q(sequence), strokes, fault)) {
        if (why) *why = S(fault);
        return false;
    }
    // Without the agent's listener nothing notes the activation: start it here.
    static const bool noted = [] {
        NoteActive(QApplication::activeWindow());
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { NoteActive(now); });
        return true;
    }();
    (void)noted;
    for (const Stroke& s : strokes) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        if (!SendStroke(s, fault)) {
            if (why) *why = S(fault);
            return false;
        }
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        // A button pressed by its Alt letter clicks once its press is drawn
        // (the toolkit's animated click): wait for it, as a user's next key would.
        if (s.mods & Qt::AltModifier) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < kAnimatedClickMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    if (why) why->clear();
    return true;
}

std::string WidgetText(QWidget* w) { return w ? S(ControlText(w)) : std::string(); }

bool Click(const std::string& name, std::string* why, Botao botao) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    QString fault;
    const bool ok = ClickByName(Q(name), fault, botao);
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    GiveBackActivation();
    if (why) *why = S(fault);
    return ok;
}

bool Start(const std::string& socketPath, std::string* why) {
    auto refuse = [why](std::string m) {
        if (why) *why = std::move(m);
        return false;
    };
    if (!QApplication::instance()) return refuse("no application");
    if (Server()) return refuse("already listening");
    const std::string folder = socketPath.substr(0, socketPath.rfind('/'));
    if (socketPath.empty() || socketPath[0] != '/' || folder.empty())
        return refuse("the socket needs an absolute path");
    // The folder is the first gate: this user's own, closed to the others.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return refuse("the socket's folder must be this user's, with no access for others: " + folder);
    if (::lstat(socketPath.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) return refuse("the socket path is taken: " + socketPath);
        QLocalSocket probe;
        probe.connectToServer(Q(socketPath));
        if (probe.waitForConnected(200)) return refuse("another program listens on " + socketPath);
        QLocalServer::removeServer(Q(socketPath));
    }
    auto* server = new QLocalServer(QApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(Q(socketPath))) {
        const std::string m = S(server->errorString());
        delete server;
        return refuse("cannot listen on " + socketPath + ": " + m);
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            if (!PeerIsUs(s)) {
                s->abort();
                s->deleteLater();
                continue;
            }
            new Connection(s);
        }
    });
    Server() = server;
    NoteActive(QApplication::activeWindow());
    QObject::connect(qApp, &QApplication::focusChanged, server, [](QWidget*, QWidget* now) { NoteActive(now); });
    return true;
}

void Stop() {
    if (QLocalServer* s = Server()) {
        s->close();
        delete s;
        Server() = nullptr;
    }
}

void StartFromEnvironment() {
    const char* path = std::getenv("MV_AUTOMACAO");
    if (!path || !*path) return;
    const std::string p = path;
    // Programs this one starts do not take the socket over.
    ::unsetenv("MV_AUTOMACAO");
    std::string why;
    if (!Start(p, &why)) std::fprintf(stderr, "automation: not started: %s\n", why.c_str());
}

}  // namespace platform::ui::automation
