/*
 * Drives real windows from a test: sends keys, text and clicks, and stands in for the user
 * wherever the program would wait for one. SetUp installs hooks for message boxes, modal forms and
 * file dialogs, which take their answers from queues the test filled beforehand; what nobody
 * foresaw becomes a test failure plus a default reply, so no modal loop hangs. On top of that,
 * RodaLinha plays one table row on an open window and judges its effect, and RodaTabela opens a
 * window for each row and closes it again. TearDown removes the hooks, which point into the
 * fixture.
 */
#include "platform/ui/testing/uitest.h"

#include "platform/ui/automation.h"
#include "platform/ui/detail/qt.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <functional>
#include <set>
#include <sstream>

namespace platform::ui::testing {

namespace {
std::vector<std::string> Rotulos(Form& f);
}  // namespace

void UiTest::SetUp() {
    Application::Initialize();
    detail::ResetTerminated();
    // A box with one button has nothing to choose and passes silently; one with more fails the
    // test, yet still gets its default button so that the code under test goes on.
    messages_.onUnanswered = [](const MessageRequest& r) {
        if (r.Buttons().size() > 1) ADD_FAILURE() << "Unanswered message box: " << r.title << ": " << r.text;
        return r.DefaultButton();
    };
    SetMessageService(&messages_);
    // An exception that reaches the application's handler becomes a box with just an OK button,
    // whose text a test can then look for.
    Application::SetOnException([this](std::exception_ptr e) {
        MessageBox(ExceptionMessage(e), Application::Title(), MB_OK | MB_ICONERROR);
    });
    Application::SetModalHook([this](Form& f) {
        // The running row sees the form first. When it returns true the form is dealt with and the
        // queued steps stay for later forms.
        if (naLinha_ && naLinha_(f)) return;
        if (modal_.empty()) {
            std::string textos;
            for (const auto& t : Rotulos(f)) textos += " \"" + t + "\"";
            ADD_FAILURE() << "Unexpected modal form: " << f.Caption() << textos;
            f.SetModalResult(mrCancel);
            return;
        }
        // The step leaves the queue before it runs, so that a modal form opened from inside it
        // meets the next step and not the same one again.
        auto step = std::move(modal_.front());
        modal_.pop_front();
        // A step that throws fails the test here: the window's own error
        // handler might swallow it and leave its modal loop waiting.
        try {
            step(f);
        } catch (...) {
            ADD_FAILURE() << "A modal step on " << f.Caption() << " threw: " << ExceptionMessage(std::current_exception());
            if (f.Showing() && f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
            return;
        }
        // A step stopped by a failed assertion leaves its form open: cancel
        // it, or the modal loop would wait for a user that never comes.
        if (::testing::Test::HasFatalFailure() && f.Showing() && f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
    });
    // File dialogs take their replies from files_ in order; with none left the test fails and the
    // dialog gets no file name.
    FileDialog::SetHook([this](const FileDialog&) -> std::optional<std::string> {
        if (files_.empty()) {
            ADD_FAILURE() << "Unexpected file dialog";
            return std::nullopt;
        }
        auto r = files_.front();
        files_.pop_front();
        return r;
    });
}

// Events are run while the hooks are still in place, since a late handler may yet show a box or a
// form. The hooks are cleared afterwards because they capture this fixture.
void UiTest::TearDown() {
    ProcessEvents();  // forms that freed themselves go now
    EXPECT_TRUE(modal_.empty()) << "Modal steps left unused";
    SetMessageService(nullptr);
    Application::SetOnException(nullptr);
    Application::SetModalHook(nullptr);
    FileDialog::SetHook(nullptr);
}

namespace {
// The widget a key goes to: the application's focus, else the focus widget of the active modal
// window or active window, else that window itself. Null when no window is active either.
QWidget* Target() {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        QWidget* win = QApplication::activeModalWidget();
        if (!win) win = QApplication::activeWindow();
        if (win) w = win->focusWidget() ? win->focusWidget() : win;
    }
    return w;
}
}  // namespace

// Selects a row by a click on its first cell, with Shift or Ctrl held if asked. Focus is given by
// hand, because an event sent directly to the viewport does not pass through the window system's
// own focus handling.
void UiTest::ClickRow(DBGrid& grid, int row, ShiftState shift) {
    auto* view = static_cast<QTableView*>(grid.Widget());
    // Focus changes are told only in the active window, as on a screen.
    if (QApplication::activeWindow() != view->window()) {
        view->window()->activateWindow();
        QApplication::setActiveWindow(view->window());
    }
    view->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    Qt::KeyboardModifiers mods;
    if (shift.Has(ssShift)) mods |= Qt::ShiftModifier;
    if (shift.Has(ssCtrl)) mods |= Qt::ControlModifier;
    // A row the grid has not read yet is read, as scrolling to it would.
    while (view->model()->rowCount() <= row && view->model()->canFetchMore({})) view->model()->fetchMore({});
    // Taken after the fetch above: a row the model does not have yet has no valid index, and so no
    // rectangle to aim at.
    const QPoint p = view->visualRect(view->model()->index(row, 0)).center();
    const QPointF local(p), global(view->viewport()->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(view->viewport(), &release);
    ProcessEvents();
}

// The first of the two clicks is a whole ClickRow; the second press then comes as a double-click
// event, the order in which Qt delivers them.
void UiTest::DoubleClickRow(DBGrid& grid, int row) {
    ClickRow(grid, row);
    auto* view = static_cast<QTableView*>(grid.Widget());
    // Computed afresh, as the first click may have scrolled or changed the grid.
    const QPoint p = view->visualRect(view->model()->index(row, 0)).center();
    const QPointF local(p), global(view->viewport()->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    ProcessEvents();
}

// Sends one key as press and release to the focused widget, with the text a keyboard would give
// beside the key code, since edit fields insert the text and not the code.
void UiTest::PressKey(Word key, ShiftState shift) {
    QWidget* w = Target();
    if (!w) {
        ADD_FAILURE() << "No focused control for key " << key;
        return;
    }
    QString text;
    // Letters follow Shift: 'A' alone gives "a", with ssShift "A", and with Ctrl or Alt no text,
    // so that a shortcut types nothing. Digits have text just when no modifier is held.
    if (key == VK_RETURN) text = "\r";
    else if (key == VK_ESCAPE) text = QString(QChar(27));
    else if (key == VK_BACK) text = QString(QChar(8));
    else if (key == VK_TAB) text = "\t";
    else if (key == VK_SPACE) text = " ";
    else if ((key >= '0' && key <= '9') && shift.Empty()) text = QString(QChar(key));
    else if (key >= 'A' && key <= 'Z' && !shift.Has(ssCtrl) && !shift.Has(ssAlt))
        text = shift.Has(ssShift) ? QString(QChar(key)) : QString(QChar(key)).toLower();
    const auto mods = detail::QtModifiers(shift);
    QKeyEvent press(QEvent::KeyPress, detail::QtKey(key), mods, text);
    QApplication::sendEvent(w, &press);
    // The press may have moved the focus or closed the window, so the target is looked up again;
    // the release goes to the new one, or nowhere if there is none.
    if (QWidget* after = Target()) {
        QKeyEvent release(QEvent::KeyRelease, detail::QtKey(key), mods, text);
        QApplication::sendEvent(after, &release);
    }
    ProcessEvents();
}

void UiTest::Type(const std::string& text) {
    // Goes by code point and not by byte, so an accented letter is one key press. The target is
    // looked up for each character, because a handler may move the focus in the middle of the
    // text.
    for (const char32_t c : detail::Q(text).toStdU32String()) {
        QWidget* w = Target();
        if (!w) {
            ADD_FAILURE() << "No focused control to type into";
            return;
        }
        // Key codes are given for plain letters, digits and a few signs: 'c' is Key_A + 2. Other
        // characters go as Key_unknown and rely on their text alone.
        int key = Qt::Key_unknown;
        if (c >= U'a' && c <= U'z') key = Qt::Key_A + static_cast<int>(c - U'a');
        else if (c >= U'A' && c <= U'Z') key = Qt::Key_A + static_cast<int>(c - U'A');
        else if (c >= U'0' && c <= U'9') key = Qt::Key_0 + static_cast<int>(c - U'0');
        else if (c == U' ') key = Qt::Key_Space;
        else if (c == U',') key = Qt::Key_Comma;
        else if (c == U'.') key = Qt::Key_Period;
        else if (c == U'-') key = Qt::Key_Minus;
        const auto mods = (c >= U'A' && c <= U'Z') ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, mods, detail::CharText(c));
        QApplication::sendEvent(w, &press);
    }
    ProcessEvents();
}

void UiTest::Focus(Control& c) {
    // The window is made active before the control gets the focus, because Qt reports a focus
    // widget for the application only within the active window.
    if (QWidget* win = c.Widget()->window()) {
        win->activateWindow();
        QApplication::setActiveWindow(win);
    }
    c.SetFocus();
    ProcessEvents();
}

void UiTest::CloseBox(Form& f) {
    // QWidget::close sends a close event, as the title bar's button does, so the form's close
    // handling may still refuse.
    f.Widget()->close();
    ProcessEvents();
}

// Clears away a form a test no longer needs. Boxes raised by the closing get their default button
// without failing the test, and the previous handler is put back once the events have run.
void UiTest::CloseLeftOpen(Form& f) {
    if (!f.Showing()) return;
    auto antes = Messages().onUnanswered;
    Messages().onUnanswered = [](const MessageRequest& r) { return r.DefaultButton(); };
    if (f.Modal()) {
        // A modal form is ended through its result, which lets its loop return; a result already
        // set is kept.
        if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
    } else {
        f.Close();
    }
    ProcessEvents();
    Messages().onUnanswered = std::move(antes);
}

// Handlers run in the first pass may post further events, so posted events are sent and the loop
// is run again before the caller looks at the outcome.
void UiTest::ProcessEvents() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Runs events in slices of up to 10 ms until the condition holds or the time is over. The
// condition is evaluated at least twice, so it must have no side effects; with 0 ms no events are
// run at all.
bool UiTest::WaitUntil(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

void UiTest::SavePng(Form& f, const std::string& path) {
    QWidget* w = f.Widget();
    w->ensurePolished();
    // grab renders the widget into a pixmap, so what lies over the window on the screen does not
    // show in the picture.
    const QPixmap p = w->grab();
    if (!p.save(detail::Q(path), "PNG")) ADD_FAILURE() << "Could not write " << path;
}

// Reads what the screen holds and does not ask the widget to render itself, so a missing repaint
// can be seen; `repinta` forces the repaint first. The string compares for equality: a 2 by 1
// image gives "2x1:" and 8 bytes. It is empty when the widget has no screen.
std::string UiTest::ScreenPixels(Form& f, bool repinta) {
    QWidget* w = f.Widget();
    if (repinta) w->repaint();
    QApplication::processEvents();
    QScreen* tela = w->screen();
    if (!tela) return {};
    // One fixed format makes each pixel four bytes whatever the screen's depth, which the row
    // length below counts on.
    const QImage img = tela->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    std::string r = std::to_string(img.width()) + "x" + std::to_string(img.height()) + ":";
    for (int y = 0; y < img.height(); ++y)
        r.append(reinterpret_cast<const char*>(img.constScanLine(y)), static_cast<std::size_t>(img.width()) * 4);
    return r;
}

Control* ControleDe(Form& form, const std::string& name) {
    // Searches depth first through owned components and returns the first match. A component with
    // the right name that is no Control does not end the search, which goes on among those it
    // owns.
    std::function<Control*(Component&)> busca = [&](Component& c) -> Control* {
        for (std::size_t i = 0; i < c.ComponentCount(); ++i) {
            Component* k = c.Components(i);
            if (k->Name() == name)
                if (auto* ctl = dynamic_cast<Control*>(k)) return ctl;
            if (Control* r = busca(*k)) return r;
        }
        return nullptr;
    };
    return busca(form);
}

std::string NomeDoFoco() {
    // The focus may sit on an inner widget of a control, or on a control without a name, so the
    // search climbs to the nearest named one.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (Control* c = ControlOf(w); c && !c->Name().empty()) return c->Name();
    return {};
}

namespace {

// A snapshot of the top-level windows on show; RodaLinha compares one from before the keys with
// one from after. Tooltips are left out, as they would pass for windows the row opened.
std::set<QWidget*> JanelasVisiveis() {
    std::set<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop) r.insert(w);
    return r;
}

// Title and name in one text, as "Orders | OrderForm", so that a row's regex can match either. The
// name is added just when the control's own widget is this window.
std::string NomeDaJanela(QWidget* w) {
    std::string n = detail::S(w->windowTitle());
    if (Control* c = ControlOf(w); c && c->Widget() == w) n += " | " + c->Name();
    return n;
}

// Line breaks as one: "\r" (as texts are written) and "\n" (as labels show them).
std::string Linhas(std::string t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // "\r\n" counts as one break: "a\r\nb", "a\rb" and "a\nb" all become "a\nb".
        if (t[i] == '\r') {
            r += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            r += t[i];
        }
    }
    return r;
}

// The texts a window's captions show (a dialog's message among them).
std::vector<std::string> Rotulos(Form& f) {
    std::vector<std::string> r;
    std::function<void(Component&)> visita = [&](Component& c) {
        for (std::size_t i = 0; i < c.ComponentCount(); ++i) {
            if (auto* l = dynamic_cast<Label*>(c.Components(i)); l && !l->Caption().empty()) r.push_back(Linhas(l->Caption()));
            visita(*c.Components(i));
        }
    };
    visita(f);
    return r;
}

// A message window answered as a box: yes or OK presses its default button,
// anything else its cancel button (or closes it).
void Responde(Form& f, int resposta) {
    const bool sim = resposta == IDYES || resposta == IDOK;
    for (Control* c : f.TabList())
        if (auto* b = dynamic_cast<Button*>(c); b && b->CanFocus() && (sim ? b->Default() : b->Cancel())) {
            // The button's handler may set the result itself; if it set none and the form is still
            // up, one is set here so that the modal loop ends.
            b->Click();
            if (f.ModalResult() == mrNone && f.Showing()) f.SetModalResult(sim ? mrOk : mrCancel);
            return;
        }
    // No usable button was found, so the result alone closes the window.
    f.SetModalResult(sim ? mrOk : mrCancel);
}

// The focused control of a window: the application's focus when it is
// there, else the control the window gives the focus when it is active again
// (a window closed over it gave the activation back: a desktop's window
// manager does, the offscreen platform does not).
std::string FocoDe(QWidget* janela) {
    const std::string app = NomeDoFoco();
    if (!janela || !app.empty()) return app;
    for (QWidget* w = janela->focusWidget(); w; w = w->parentWidget())
        if (Control* c = ControlOf(w); c && !c->Name().empty()) return c->Name();
    return {};
}

// The match may lie anywhere in the text, so a regex must carry its own ^ and $ to be exact.
bool Casa(const std::string& texto, const std::string& regex) {
    return QRegularExpression(detail::Q(regex)).match(detail::Q(texto)).hasMatch();
}

}  // namespace

// Plays one row: activates the window, runs `antes`, sets the focus, sends keys and then the
// mouse's part, and only then judges the effect. Boxes and windows are recorded along the way,
// since a modal one is gone again by the time of judging. Temporary hooks, answers and the row's
// modal step are withdrawn before the verdict, so nothing of them reaches the next row.
void UiTest::RodaLinha(Form& janela, const LinhaTecla& l) {
    const std::string onde = l.janela + ": " + (l.foco.empty() ? std::string() : l.foco + " ") + l.teclas +
                             (l.mouse.cliques.empty() ? std::string() : " [click " + l.mouse.cliques + "]");
    // Becomes null when the window is destroyed. The row may free the form, so `janela` is touched
    // after the keys only where this is still set.
    QPointer<QWidget> viva(janela.Widget());
    // The row's window is the one in use: active, as a user has it before the keys.
    if (QWidget* w = janela.Widget(); w && w->isVisible() && QApplication::activeWindow() != w &&
                                      !QApplication::activeModalWidget()) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ProcessEvents();
    }
    if (l.antes) l.antes(janela);
    if (!l.foco.empty()) {
        Control* c = ControleDe(janela, l.foco);
        if (!c) {
            ADD_FAILURE() << onde << ": the window has no control " << l.foco;
            return;
        }
        // A field on a page behind another: its tabs clicked first, as a user reaches it.
        std::vector<TabSheet*> paginas;
        for (Control* p = c->Parent(); p; p = p->Parent())
            if (auto* t = dynamic_cast<TabSheet*>(p)) paginas.push_back(t);
        // The pages were gathered from the inside out and are turned from the outside in, so an
        // inner page is shown when its outer one is already in front.
        for (auto it = paginas.rbegin(); it != paginas.rend(); ++it)
            if (auto* pc = dynamic_cast<PageControl*>((*it)->Parent()); pc && pc->ActivePage() != *it) pc->SetActivePage(*it);
        if (!c->CanFocus()) {
            ADD_FAILURE() << onde << ": " << l.foco << " cannot take the focus (disabled or hidden)";
            return;
        }
        try {
            Focus(*c);
        } catch (const std::exception& e) {
            ADD_FAILURE() << onde << ": " << l.foco << " cannot take the focus (" << e.what() << ")";
            return;
        }
        // SetFocus may return without the focus having arrived, for instance when an event handler
        // sends it elsewhere; keys would then go to the wrong control.
        if (!c->Focused()) {
            ADD_FAILURE() << onde << ": " << l.foco << " cannot take the focus (it is on " << NomeDoFoco() << ")";
            return;
        }
    }
    // Boxes shown before this point belong to `antes` or to earlier rows; the verdict and the
    // report start from this index.
    const std::size_t caixas = messages_.Shown().size();
    if (l.resposta) messages_.Answer(l.resposta);
    std::vector<std::string> abertas;
    // The row's own modal step (the window it opens, a box of the program's own)
    // goes again when nothing met it, wherever the steps its `antes` queued left it.
    auto usado = std::make_shared<bool>(false);
    bool temPasso = false;
    std::size_t empurradosAntes = 0;
    // Queues the row's own step behind those already there. The steps refer to locals of this
    // call, so one left unused must be taken out before the call returns.
    const auto proprio = [&](std::function<void(Form&)> f) {
        modal_.push_back([usado, f = std::move(f)](Form& janela) {
            *usado = true;
            f(janela);
        });
        temPasso = true;
        empurradosAntes = modalEmpurrados_;
    };
    const auto tiraPasso = [&] {
        if (!temPasso || *usado) return;
        temPasso = false;
        // Steps are taken from the front, so while the row's own is unused those behind it are
        // too. With two pushed since and three in the queue, the row's own is at end - 1 - 2, the
        // first.
        const std::size_t atras = modalEmpurrados_ - empurradosAntes;  // queued behind it since
        if (atras < modal_.size()) modal_.erase(modal_.end() - 1 - static_cast<std::ptrdiff_t>(atras));
    };
    if (l.efeito == Efeito::Abre)
        proprio([&abertas](Form& f) {
            // Noted before the cancel, as the form may be gone when the row is judged.
            abertas.push_back(f.Caption() + " | " + f.Name());
            f.SetModalResult(mrCancel);
        });
    std::vector<std::string> proprias;  // the program's own boxes the row raised
    // With a recogniser set, the program's own boxes are answered before the queue is asked; a
    // form it does not recognise goes on to the queued steps.
    if (caixa_)
        naLinha_ = [this, &proprias, resposta = l.resposta](Form& f) {
            auto texto = caixa_(f, resposta);
            if (texto) proprias.push_back(*texto);
            return texto.has_value();
        };
    else if (l.efeito == Efeito::Mensagem)
        // Without the program's recogniser, a modal window a message row opens is
        // its own box: its captions are the texts, and it is answered as a box.
        proprio([&proprias, resposta = l.resposta](Form& f) {
            // The texts are read before the answer, which may close the form.
            for (const auto& t : Rotulos(f)) proprias.push_back(t);
            Responde(f, resposta);
        });
    // Taken after `antes` and the focus, so that windows these opened do not count as the row's.
    const std::set<QWidget*> antes = JanelasVisiveis();
    std::string why;
    if (!l.teclas.empty() && !automation::SendKeys(l.teclas, &why)) ADD_FAILURE() << onde << ": " << why;
    const std::string& cliques = l.mouse.cliques;
    // Cuts the clicks at " ; ". For "A ; B" the first cut is at 1 and the next start at 4; after
    // "B" the start is 8, past the length of 5, and the loop ends.
    for (std::size_t ini = 0; !cliques.empty() && ini <= cliques.size();) {
        std::size_t fim = cliques.find(" ; ", ini);
        if (fim == std::string::npos) fim = cliques.size();
        std::string alvo = cliques.substr(ini, fim - ini);
        ini = fim + 3;
        automation::Botao botao = automation::Botao::Esquerdo;
        // The prefix selects the button and is then cut off: "2x Save" becomes a double click on
        // "Save".
        if (alvo.rfind("2x ", 0) == 0) botao = automation::Botao::Duplo, alvo.erase(0, 3);
        else if (alvo.rfind("dir ", 0) == 0) botao = automation::Botao::Direito, alvo.erase(0, 4);
        if (!automation::Click(alvo, &why, botao)) {
            // The row cannot be taken further: its effect is not judged.
            ADD_FAILURE() << onde << ": " << why;
            // The handler refers to locals of this call and must not outlive it, so this early
            // return clears up as the normal path below does.
            naLinha_ = nullptr;
            tiraPasso();
            messages_.ClearAnswers();
            return;
        }
    }
    ProcessEvents();
    // The keys or clicks may have destroyed the window, in which case there is nothing to hand to
    // the function.
    if (l.mouse.acao && viva) {
        l.mouse.acao(janela);
        ProcessEvents();
    }
    naLinha_ = nullptr;
    tiraPasso();
    messages_.ClearAnswers();
    std::vector<QPointer<QWidget>> novas;
    for (QWidget* w : JanelasVisiveis())
        if (!antes.count(w)) {
            abertas.push_back(NomeDaJanela(w));
            novas.emplace_back(w);
        }
    // A modal window the keys opened and closed leaves another one active
    // here (or none); a desktop gives the activation back to the window it
    // came from, unless the keys opened one of their own.
    const QWidget* modalAberta = QApplication::activeModalWidget();
    // The activation is given back just when the row opened no window that is still there and no
    // other modal window is up; otherwise the focus there is part of the outcome.
    if (viva && janela.Showing() && novas.empty() && (!modalAberta || modalAberta == janela.Widget()) &&
        (QApplication::activeWindow() != janela.Widget() || !QApplication::focusWidget())) {
        janela.Widget()->activateWindow();
        QApplication::setActiveWindow(janela.Widget());
        ProcessEvents();
    }

    std::string falta;
    switch (l.efeito) {
    case Efeito::Foco:
        if (FocoDe(viva) != l.esperado) falta = "the focus on " + l.esperado;
        break;
    case Efeito::Fecha:
        // Any of three things counts as closed: the widget destroyed, the form hidden, or a modal
        // result set, since the modal loop that would hide the form may not have returned yet.
        if (viva && janela.Showing() && janela.ModalResult() == mrNone) falta = "the window closed";
        break;
    case Efeito::Abre:
        // Holds both the modal forms noted by the step and the new top-level windows still
        // showing.
        if (std::none_of(abertas.begin(), abertas.end(), [&](const std::string& a) { return Casa(a, l.esperado); }))
            falta = "a window matching /" + l.esperado + "/";
        break;
    case Efeito::Mensagem: {
        const auto& shown = messages_.Shown();
        // Message service boxes must match to the letter, while texts from the program's own
        // windows are compared with their line breaks made alike. The min keeps the start within
        // the list.
        if (std::none_of(shown.begin() + static_cast<std::ptrdiff_t>(std::min(caixas, shown.size())), shown.end(),
                         [&](const MessageRequest& r) { return r.text == l.esperado; }) &&
            std::none_of(proprias.begin(), proprias.end(), [&](const std::string& t) { return Linhas(t) == Linhas(l.esperado); }))
            falta = "the box \"" + l.esperado + "\"";
        break;
    }
    case Efeito::Valor: {
        Control* c = viva ? ControleDe(janela, l.campo) : nullptr;
        // A control that is missing gives a text naming it, which then appears in the failure as
        // the value shown.
        const std::string v = c ? automation::WidgetText(c->Widget()) : std::string("<no control ") + l.campo + ">";
        if (v != l.esperado) falta = l.campo + " showing \"" + l.esperado + "\" (it shows \"" + v + "\")";
        break;
    }
    case Efeito::Confere:
        break;
    }
    // A row that met one of the program's own boxes without expecting a message or giving an
    // answer fails even if its effect came about.
    if (falta.empty() && !proprias.empty() && l.efeito != Efeito::Mensagem && !l.resposta)
        falta = "no message box (the row gives no answer for one)";
    // The row's own check runs once the effect has held, so the first fault found is the one
    // reported.
    if (falta.empty() && l.confere) {
        if (!viva) falta = "the window still there for the check";
        else falta = l.confere(janela);
    }
    if (!falta.empty()) {
        std::ostringstream o;
        // The report carries the state at the moment of failure, before the clean-up below closes
        // the windows that explain it.
        o << onde << ": expected " << falta << "\n  focus: " << FocoDe(viva) << "\n  boxes:";
        for (std::size_t i = caixas; i < messages_.Shown().size(); ++i) o << " \"" << messages_.Shown()[i].text << "\"";
        for (const auto& t : proprias) o << " \"" << t << "\"";
        o << "\n  windows opened:";
        for (const auto& a : abertas) o << " [" << a << "]";
        o << "\n  screen:\n" << automation::ScreenText();
        ADD_FAILURE() << o.str();
    }
    // A modeless window the keys opened goes again, so the next row starts alike.
    for (auto& w : novas)
        if (w && w != viva)
            if (Control* c = ControlOf(w); c && c->Widget() == w)
                if (auto* f = dynamic_cast<Form*>(c); f && f->Showing() && !f->Modal()) f->Close();
    ProcessEvents();
}

void UiTest::RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre) { RodaTabela(linhas, abre, {}); }

// Each row gets a window of its own from `abre`, so what one row did to the form does not reach
// the next. `desfaz`, if given, runs on a window still open after its row, before it is closed.
void UiTest::RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre,
                        const std::function<void(Form&)>& desfaz) {
    for (const LinhaTecla& l : linhas) {
        // Stays false when `abre` returns without calling back; without this a row that never ran
        // would pass.
        bool aberta = false;
        abre([&](Form& f) {
            aberta = true;
            QPointer<QWidget> viva(f.Widget());
            RodaLinha(f, l);
            if (!viva || !f.Showing()) return;
            if (desfaz) desfaz(f);
            // `desfaz` may itself have closed or freed the window.
            if (!viva || !f.Showing()) return;
            // What closing asks is not the row's business: its default answer.
            auto antes = messages_.onUnanswered;
            messages_.onUnanswered = [](const MessageRequest& r) { return r.DefaultButton(); };
            // The program's own boxes raised by the closing are answered with 0, the value for the
            // default button.
            if (caixa_) naLinha_ = [this](Form& caixa) { return caixa_(caixa, 0).has_value(); };
            if (f.Modal()) {
                // `abre` is still inside the form's modal loop here, and the result is what lets
                // it return.
                if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
            } else {
                f.Close();
            }
            ProcessEvents();
            // The handlers are restored only after the events have run, as a box may come up while
            // the window closes.
            naLinha_ = nullptr;
            messages_.onUnanswered = std::move(antes);
        });
        if (!aberta) ADD_FAILURE() << l.janela << ": the window did not open for " << l.teclas;
        ProcessEvents();
    }
}

}  // namespace platform::ui::testing
