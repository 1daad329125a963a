/*
 * Decodes Windows-style flags into an icon, buttons and a default answer, and sends each box
 * through one current service. MessageBox packs its arguments into a MessageRequest and hands it
 * to CurrentMessageService: the Qt box, or whatever SetMessageService put in its place.
 * ScriptedMessages records requests and answers from its queue, using the same flag decoding for
 * its default answer.
 */
#include "platform/ui/messages.h"

#include "platform/ui/application.h"
#include "platform/ui/detail/qt.h"

#include <platform/sys/error.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

// Each hex digit of the flags is a field of its own: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is
// 0x124, so the icon is 0x20, the button set 0x4 and the default index 1.
MsgIcon MessageRequest::Icon() const {
    switch (flags & 0xF0) {
        case MB_ICONERROR: return MsgIcon::Error;
        case MB_ICONQUESTION: return MsgIcon::Question;
        case MB_ICONWARNING: return MsgIcon::Warning;
        case MB_ICONINFORMATION: return MsgIcon::Information;
        default: return MsgIcon::None;
    }
}

std::vector<int> MessageRequest::Buttons() const {
    switch (flags & 0x0F) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        // Unknown sets fall back to OK, so the list is never empty and DefaultButton can rely on
        // front().
        default: return {IDOK};
    }
}

int MessageRequest::DefaultButton() const {
    const auto b = Buttons();
    // 0x124 gives index 1, which is IDNO in {IDYES, IDNO}; MB_DEFBUTTON3 on that pair gives 2,
    // past the end, and the first button is used.
    const std::size_t i = (flags & 0xF00) >> 8;
    return i < b.size() ? b[i] : b.front();
}

namespace {

const char* ButtonText(int id) {
    switch (id) {
        case IDOK: return "OK";
        case IDCANCEL: return "Cancelar";
        case IDABORT: return "&Anular";
        case IDRETRY: return "&Repetir";
        case IDIGNORE: return "&Ignorar";
        case IDYES: return "&Sim";
        case IDNO: return "&Não";
        default: return "?";
    }
}

class QtMessages : public MessageService {
public:
    int Show(const MessageRequest& r) override {
        Application::Initialize();
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(detail::Q(r.title));
        box.setText(detail::QLinhas(r.text));
        switch (r.Icon()) {
            case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
            case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
            case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
            case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
            default: break;
        }
        const auto buttons = r.Buttons();
        std::vector<QPushButton*> pushed;
        for (int id : buttons) {
            // When just one button has the reject role, Qt presses it for Esc: No in a Yes/No box.
            const bool escape = id == IDCANCEL || id == IDNO || id == IDABORT;
            auto* b = box.addButton(detail::Q(ButtonText(id)), escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
            pushed.push_back(b);
            if (id == r.DefaultButton()) box.setDefaultButton(b);
        }
        box.exec();
        // pushed and buttons were filled in step, so the same index gives the answer.
        for (std::size_t i = 0; i < pushed.size(); ++i)
            if (box.clickedButton() == pushed[i]) return buttons[i];
        // Closed without a button: Windows answers Cancel, or the only button.
        return buttons.size() == 1 ? buttons.front() : IDCANCEL;
    }
};

// Returns a reference so that SetMessageService can assign through it. The pointer is not owned: a
// replacement must outlive its use here.
MessageService*& Current() {
    static MessageService* s = nullptr;
    return s;
}

}  // namespace

void SetMessageService(MessageService* service) { Current() = service; }

MessageService& CurrentMessageService() {
    static QtMessages qt;
    return Current() ? *Current() : qt;
}

int MessageBox(const std::string& text, const std::string& title, unsigned flags) {
    return CurrentMessageService().Show(MessageRequest{text, title, flags});
}

void ShowMessage(const std::string& text) { MessageBox(text, Application::Title(), MB_OK); }

int ScriptedMessages::Show(const MessageRequest& request) {
    // Recorded before answering, so onUnanswered already finds this box in Shown().
    shown_.push_back(request);
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return onUnanswered ? onUnanswered(request) : request.DefaultButton();
}

const MessageRequest& ScriptedMessages::Last() const {
    if (shown_.empty()) throw platform::sys::Exception("No message box was shown");
    // The reference points into shown_, so the next box or Clear may invalidate it.
    return shown_.back();
}

}  // namespace platform::ui
