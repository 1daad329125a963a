#pragma once
// Message boxes: ShowMessage and the Windows-style MessageBox, shown by one
// replaceable service so that tests answer them from a script and read
// what was shown.

#include <platform/ui/types.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

// MessageBox flags and answers, with the Windows values.
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class MsgIcon { None, Error, Question, Warning, Information };

struct MessageRequest {
    std::string text;
    std::string title;
    unsigned flags = MB_OK;

    MsgIcon Icon() const;
    std::vector<int> Buttons() const;  // answers in button order, e.g. {IDYES, IDNO}
    int DefaultButton() const;         // the answer of the default button
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box and returns the answer (IDOK, IDYES, ...).
    virtual int Show(const MessageRequest& request) = 0;
};

// The service in use (the Qt one unless replaced). Passing nullptr goes
// back to the Qt one.
void SetMessageService(MessageService* service);
MessageService& CurrentMessageService();

// Application.MessageBox: the answer as IDYES, IDNO ...
int MessageBox(const std::string& text, const std::string& title, unsigned flags = MB_OK);
// A plain message titled with the application title.
void ShowMessage(const std::string& text);

// A service for tests: answers come from a queue; every box is recorded.
// A box with no queued answer gets onUnanswered's answer (by default the
// default button's).
class ScriptedMessages : public MessageService {
public:
    void Answer(int id) { answers_.push_back(id); }
    int Show(const MessageRequest& request) override;

    const std::vector<MessageRequest>& Shown() const { return shown_; }
    const MessageRequest& Last() const;  // throws when none was shown
    std::size_t PendingAnswers() const { return answers_.size(); }
    void Clear() { shown_.clear(); answers_.clear(); }
    void ClearAnswers() { answers_.clear(); }

    std::function<int(const MessageRequest&)> onUnanswered;

private:
    std::deque<int> answers_;
    std::vector<MessageRequest> shown_;
};

}  // namespace platform::ui
