#pragma once
// The standard controls: label, edit, memo, check box, radio button, combo
// box, list box and the buttons.

#include <platform/ui/component.h>
#include <platform/ui/strings.h>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform::ui {

class Label : public Control {
public:
    explicit Label(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetAlignment(ui::Alignment a);
    void SetWordWrap(bool on);
    void SetAutoSize(bool on) { autoSize_ = on; }
    // An auto-sized label widens to its text when its font grows: a larger font never cuts it
    // (its height and a width its text fits in stay).
    void FitFont();
    // The control whose accelerator (&Letter) focuses it.
    void SetFocusControl(Control* c);

private:
    QLabel* label_;
    std::string caption_;
    bool autoSize_ = true;
};

// The single-line edits (plain, masked, currency). CharCase applies to
// typed and assigned text.
class CustomEdit : public Control {
public:
    explicit CustomEdit(Component* owner);
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    void Clear() { SetText(""); }
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);  // 0 = no limit
    ui::CharCase CharCase() const { return charCase_; }
    void SetCharCase(ui::CharCase c);
    void SetPasswordChar(char32_t c);  // 0 = plain text
    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment a);
    // From OnEnter, the selection outlasts the mouse press that entered the field.
    void SelectAll();
    // On (the default): the text is selected when the focus arrives, so
    // typing replaces it; a mouse click then places the cursor.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    NotifyEvent OnChange;

protected:
    CustomEdit(Component* owner, QLineEdit* line);
    void AdjustChar(char32_t& c) override;
    bool ColorIsBase() const override { return true; }
    void DoEnter() override;
    QLineEdit* Line() const { return line_; }
    virtual void TextChanged();

private:
    QLineEdit* line_;
    int maxLength_ = 0;
    ui::CharCase charCase_ = ui::CharCase::Normal;
    ui::Alignment alignment_ = ui::Alignment::LeftJustify;
    bool modified_ = false;
    bool autoSelect_ = true;
    bool entering_ = false;  // OnEnter running
};

class Edit : public CustomEdit {
public:
    explicit Edit(Component* owner) : CustomEdit(owner) {}
};

class Memo : public Control {
public:
    explicit Memo(Component* owner);
    Strings& Lines() { return lines_; }
    std::string Text() const;
    void SetText(const std::string& text);
    // SetText(Text() + text), the memo left as SetText leaves it (at its
    // start, nothing to undo), without laying out again the lines it kept,
    // nor repainting them when the text goes in below the view; empty text
    // changes nothing (no OnChange).
    void AppendText(const std::string& text);
    void Clear() { SetText(""); }
    // Grows with every change of the text, by code or by the user: equal
    // counts mean the very same text, without reading it back.
    unsigned long long Changes() const { return changes_; }
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    void SetWordWrap(bool on);
    void SetMaxLength(int n) { maxLength_ = n; }
    void SetCharCase(ui::CharCase c) { charCase_ = c; }

    NotifyEvent OnChange;

protected:
    void AdjustChar(char32_t& c) override;
    bool ColorIsBase() const override { return true; }

private:
    QPlainTextEdit* edit_;
    Strings lines_;
    int maxLength_ = 0;
    ui::CharCase charCase_ = ui::CharCase::Normal;
    bool pushing_ = false;
    unsigned long long changes_ = 0;
};

// OnClick fires whenever Checked changes, by the user or by code.
class CheckBox : public Control {
public:
    explicit CheckBox(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool on);

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    QCheckBox* box_;
};

class RadioButton : public Control {
public:
    explicit RadioButton(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool on);

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    QRadioButton* radio_;
};

enum class ComboStyle { DropDown, DropDownList };

// DropDown lets the user type (Text is free); DropDownList only picks an
// item (Text is the item's). ItemIndex is -1 when nothing is picked.
class ComboBox : public Control {
public:
    explicit ComboBox(Component* owner);
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle s);
    Strings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int i);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetCharCase(ui::CharCase c) { charCase_ = c; }
    void SetMaxLength(int n);

    NotifyEvent OnChange, OnSelect;

protected:
    void AdjustChar(char32_t& c) override;
    bool ColorIsBase() const override { return true; }
    bool ClicksOnMouseRelease() const override { return false; }

private:
    void Refill();
    QComboBox* combo_;
    Strings items_;
    ComboStyle style_ = ComboStyle::DropDown;
    ui::CharCase charCase_ = ui::CharCase::Normal;
    bool filling_ = false;
};

// OnClick fires when the selected item changes.
class ListBox : public Control {
public:
    explicit ListBox(Component* owner);
    Strings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int i);

protected:
    bool ColorIsBase() const override { return true; }
    bool ClicksOnMouseRelease() const override { return false; }

private:
    QListWidget* list_;
    Strings items_;
    bool filling_ = false;
};

// A push button. Clicking sets the form's ModalResult (when not mrNone)
// before OnClick runs; Default answers Enter and Cancel answers Esc on the
// form when no handler took the key.
class Button : public Control {
public:
    explicit Button(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    ui::ModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    void LoadGlyph(const std::string& pngPath);

protected:
    void DoClick() override;
    bool ClicksOnMouseRelease() const override { return false; }
    QPushButton* button_;

private:
    ui::ModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

enum class BitBtnKind { Custom, OK, Cancel, Yes, No, Close, Abort, Retry, Ignore };

// A button with a picture; a Kind sets its caption and modal result.
class BitBtn : public Button {
public:
    explicit BitBtn(Component* owner) : Button(owner) {}
    BitBtnKind Kind() const { return kind_; }
    void SetKind(BitBtnKind k);

private:
    BitBtnKind kind_ = BitBtnKind::Custom;
};

// A flat tool button that never takes the focus; with a GroupIndex it
// stays down like a radio button.
class SpeedButton : public Control {
public:
    explicit SpeedButton(Component* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFlat(bool on);
    bool Down() const;
    void SetDown(bool on);
    void SetGroupIndex(int g);
    void LoadGlyph(const std::string& pngPath);

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    QToolButton* button_;
    int group_ = 0;
};

}  // namespace platform::ui
