/*
 * Wraps a Qt widget in each control and keeps the two in step. Setters write to the widget, which
 * holds the live text or checked state, and its signals come back through lambdas that run the
 * event handlers inside Guard. Memo, ComboBox and ListBox also own a Strings list whose callbacks
 * rebuild the widget, and Memo's pull callback reads typed text back into the list. Since code and
 * user can both set off widget signals, pushing_ and filling_ mark the stretches where code is
 * doing the changing.
 */
#include "platform/ui/stdctrls.h"

#include "platform/ui/detail/qt.h"
#include "platform/ui/form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace platform::ui {

using detail::Q;
using detail::S;

// ---- Label

Label::Label(Component* owner) : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    label_->setFocusPolicy(Qt::NoFocus);
    SetTabStop(false);
}
std::string Label::Caption() const { return caption_; }
void Label::SetCaption(const std::string& caption) {
    // Kept as given because the widget holds only what QLinhas made of it, so Caption returns
    // exactly what was set.
    caption_ = caption;
    label_->setText(detail::QLinhas(caption));
    // A wrapped label keeps the width its text flows into. Otherwise both width and height follow
    // the new caption, replacing a size set before.
    if (autoSize_ && !label_->wordWrap()) label_->resize(label_->sizeHint());
}
void Label::FitFont() {
    if (!autoSize_ || label_->wordWrap()) return;
    // Wider only: the height set for it stays, as the layouts of scaled forms count on it.
    if (const int w = label_->sizeHint().width(); w > label_->width()) label_->resize(w, label_->height());
}
void Label::SetAlignment(ui::Alignment a) { label_->setAlignment(detail::ToQAlign(a)); }
void Label::SetWordWrap(bool on) { label_->setWordWrap(on); }
void Label::SetFocusControl(Control* c) { label_->setBuddy(c ? c->Widget() : nullptr); }

// ---- Edit

CustomEdit::CustomEdit(Component* owner) : CustomEdit(owner, new QLineEdit) {}

CustomEdit::CustomEdit(Component* owner, QLineEdit* line) : Control(owner, line), line_(line) {
    line_->resize(121, 21);
    SetColor(clWindow);
    // textChanged comes for typed and assigned text alike, so OnChange also runs after SetText.
    // textEdited comes for user edits only, so SetText leaves modified_ as it was.
    QObject::connect(line_, &QLineEdit::textChanged, [this] { Guard([this] { TextChanged(); }); });
    QObject::connect(line_, &QLineEdit::textEdited, [this] { modified_ = true; });
}

void CustomEdit::TextChanged() { if (OnChange) OnChange(*this); }

std::string CustomEdit::Text() const { return S(line_->text()); }
void CustomEdit::SetText(const std::string& text) {
    QString t = Q(text);
    if (charCase_ == ui::CharCase::UpperCase) t = t.toUpper();
    if (charCase_ == ui::CharCase::LowerCase) t = t.toLower();
    line_->setText(t);
}
bool CustomEdit::ReadOnly() const { return line_->isReadOnly(); }
void CustomEdit::SetReadOnly(bool on) { line_->setReadOnly(on); }
void CustomEdit::SetMaxLength(int n) {
    maxLength_ = n;
    // 32767 is the limit a QLineEdit starts with, and stands in for "no limit". MaxLength still
    // returns the number given, such as 0. A lower limit cuts a text already longer than it.
    line_->setMaxLength(n > 0 ? n : 32767);
}
void CustomEdit::SetCharCase(ui::CharCase c) {
    charCase_ = c;
    // Assigned again so that the text already there takes the new case: "Abc" becomes "ABC" under
    // UpperCase, with an OnChange. Going back to Normal converts nothing, so "ABC" stays.
    SetText(Text());
}
// Only zero or non-zero counts here, as the mask drawn is Qt's own. Text still returns the real
// characters.
void CustomEdit::SetPasswordChar(char32_t c) { line_->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal); }
void CustomEdit::SetAlignment(ui::Alignment a) {
    alignment_ = a;
    line_->setAlignment(detail::ToQAlign(a));
}
void CustomEdit::SelectAll() {
    line_->selectAll();
    if (!entering_) return;
    // Asked for by OnEnter: a mouse press that gave the focus places the cursor
    // right after, so the selection is made again once that press is handled
    // (unless something was typed meanwhile), and a text proposed on entering
    // is typed over however the field was entered.
    QPointer<QLineEdit> line(line_);
    // If the text differs when the timer fires, say "1" has become "12", the user is already
    // typing, and selecting again would let the next key wipe it.
    const QString text = line_->text();
    QTimer::singleShot(0, line_, [line, text] {
        if (line && line->hasFocus() && line->text() == text) line->selectAll();
    });
}
void CustomEdit::DoEnter() {
    // Qt selects only when the focus comes by Tab; Enter-as-Tab and
    // SetFocus must behave the same (a quantity "1" is typed over).
    if (autoSelect_) line_->selectAll();
    // Set only after the automatic selection, which calls the widget directly. That one is
    // therefore not repeated after a mouse press, and the click can place the cursor; only a
    // SelectAll called while entering is repeated.
    entering_ = true;
    // Clears the flag however the handler is left, an exception included; a flag left on would
    // make later SelectAll calls schedule a second selection.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{entering_};
    Control::DoEnter();
}
void CustomEdit::AdjustChar(char32_t& c) { c = detail::ApplyCase(c, charCase_); }

// ---- Memo

Memo::Memo(Component* owner) : Control(owner, new QPlainTextEdit), edit_(static_cast<QPlainTextEdit*>(Widget())) {
    edit_->resize(185, 89);
    edit_->setTabChangesFocus(true);
    SetColor(clWindow);
    lines_.onChange = [this] {
        // Count and operator[] pull before they answer. Without this flag the pull would read the
        // widget's old text over the change about to be shown.
        pushing_ = true;
        std::string t;
        // Joined with no line end after the last line: "a" and "b" give "a\nb", where
        // Strings::Text would give "a\nb\n".
        for (int i = 0; i < lines_.Count(); ++i) t += (i ? "\n" : "") + lines_[i];
        edit_->setPlainText(Q(t));
        pushing_ = false;
    };
    // A log written line by line (a restore's output) would otherwise be laid
    // out whole again on every line.
    lines_.onAppend = [this](const std::string& linha) {
        pushing_ = true;
        // The new line is already in the list here, so a count of 1 means it is the first and
        // needs no break: "a" goes in as "a", then "b" as "\nb".
        AppendText(lines_.Count() > 1 ? "\n" + linha : linha);
        pushing_ = false;
    };
    lines_.onPull = [this](std::vector<std::string>& items) {
        if (pushing_) return;
        items.clear();
        const QString t = edit_->toPlainText();
        // Splitting an empty text would give one empty line; an empty memo has none.
        if (t.isEmpty()) return;
        for (const QString& l : t.split('\n')) items.push_back(S(l));
    };
    QObject::connect(edit_, &QPlainTextEdit::textChanged, [this] {
        // Counted before OnChange runs, so the handler already sees the new number.
        ++changes_;
        if (OnChange) Guard([this] { OnChange(*this); });
    });
}
std::string Memo::Text() const { return S(edit_->toPlainText()); }
void Memo::SetText(const std::string& text) { edit_->setPlainText(Q(text)); }
void Memo::AppendText(const std::string& text) {
    if (text.empty()) return;
    const QString t = Q(text);
    // Only plain '\n' breaks go in as setPlainText would take them.
    if (t.contains(QChar('\r')) || t.contains(QChar(0x2028)) || t.contains(QChar(0x2029))) {
        SetText(Text() + text);
        return;
    }
    QTextDocument* doc = edit_->document();
    QWidget* vista = edit_->viewport();
    // The text goes in below what is shown: Qt would still repaint the whole
    // viewport on every change of the document. When the last line lies past
    // the viewport's bottom and nothing moved, the pixels shown are unchanged.
    const int ultimaVisivel = edit_->cursorForPosition(QPoint(0, vista->height() - 1)).blockNumber();
    // For example, with block 19 the last one in view and block 49 the last of all, the new text
    // lands out of sight. In a memo of ten lines that all fit, 9 > 9 is false and painting goes on
    // as usual.
    const bool abaixo = vista->isVisible() && vista->updatesEnabled() && doc->lastBlock().blockNumber() > ultimaVisivel;
    // Remembered because the insertion can bring up a scroll bar, which shrinks the viewport, or
    // move the view.
    const QRect geometria = vista->geometry();
    const int h = edit_->horizontalScrollBar()->value(), v = edit_->verticalScrollBar()->value();
    const bool undo = doc->isUndoRedoEnabled();
    // Switching undo off also empties the undo history, so the appended text can't be undone once
    // it is back on.
    doc->setUndoRedoEnabled(false);
    {
        QTextCursor fim(doc);
        fim.movePosition(QTextCursor::End);
        // The attribute is set directly because setUpdatesEnabled(true) would itself ask for a
        // full repaint afterwards.
        if (abaixo) vista->setAttribute(Qt::WA_UpdatesDisabled, true);
        // Turns painting back on when the block ends, before the checks below may call update().
        // When abaixo is false it touches nothing, so updates switched off elsewhere stay off.
        struct Religa {
            QWidget* w;
            bool on;
            ~Religa() {
                if (on) w->setAttribute(Qt::WA_UpdatesDisabled, false);
            }
        } religa{vista, abaixo};
        fim.insertText(t);
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    // Something moved while painting was off, so the pixels on screen no longer match and the
    // whole viewport is redrawn.
    if (abaixo && (vista->geometry() != geometria || edit_->horizontalScrollBar()->value() != h ||
                   edit_->verticalScrollBar()->value() != v))
        vista->update();
    // At its start already (no selection), moving there would only repaint the first line.
    const QTextCursor atual = edit_->textCursor();
    if (atual.position() != 0 || atual.hasSelection()) edit_->moveCursor(QTextCursor::Start);
    // The view can be scrolled away while the cursor sits at the start, so the bars are reset even
    // when the cursor was not moved.
    edit_->horizontalScrollBar()->setValue(0);
    edit_->verticalScrollBar()->setValue(0);
}
bool Memo::ReadOnly() const { return edit_->isReadOnly(); }
void Memo::SetReadOnly(bool on) { edit_->setReadOnly(on); }
void Memo::SetWordWrap(bool on) { edit_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
void Memo::AdjustChar(char32_t& c) {
    c = detail::ApplyCase(c, charCase_);
    // Codes below 32 pass even when the memo is full, so Backspace (8) still works. With a limit
    // of 10 and 10 characters present, "a" becomes 0. SetText and AppendText don't apply this
    // limit or the case.
    if (maxLength_ > 0 && c >= 32 && edit_->toPlainText().size() >= maxLength_) c = 0;
}

// ---- CheckBox, RadioButton

CheckBox::CheckBox(Component* owner) : Control(owner, new QCheckBox), box_(static_cast<QCheckBox*>(Widget())) {
    box_->resize(97, 17);
    // toggled comes only when the state really changes, so SetChecked with the current value runs
    // no click.
    QObject::connect(box_, &QCheckBox::toggled, [this] { Guard([this] { DoClick(); }); });
}
std::string CheckBox::Caption() const { return S(box_->text()); }
void CheckBox::SetCaption(const std::string& caption) { box_->setText(Q(caption)); }
bool CheckBox::Checked() const { return box_->isChecked(); }
void CheckBox::SetChecked(bool on) { box_->setChecked(on); }

RadioButton::RadioButton(Component* owner)
    : Control(owner, new QRadioButton), radio_(static_cast<QRadioButton*>(Widget())) {
    radio_->resize(113, 17);
    QObject::connect(radio_, &QRadioButton::toggled, [this](bool on) {
        // Choosing one button of a group switches another off, and both emit toggled. Counting
        // only the one switched on gives one click per choice.
        if (on) Guard([this] { DoClick(); });
    });
}
std::string RadioButton::Caption() const { return S(radio_->text()); }
void RadioButton::SetCaption(const std::string& caption) { radio_->setText(Q(caption)); }
bool RadioButton::Checked() const { return radio_->isChecked(); }
void RadioButton::SetChecked(bool on) { radio_->setChecked(on); }

// ---- ComboBox

ComboBox::ComboBox(Component* owner) : Control(owner, new QComboBox), combo_(static_cast<QComboBox*>(Widget())) {
    combo_->resize(145, 21);
    SetColor(clWindow);
    SetStyle(ComboStyle::DropDown);
    items_.onChange = [this] { Refill(); };
    // activated comes when the user picks an item, even the same one again, and not when code
    // moves the index. OnSelect runs before OnChange.
    QObject::connect(combo_, &QComboBox::activated, [this] {
        Guard([this] {
            if (OnSelect) OnSelect(*this);
            if (OnChange) OnChange(*this);
        });
    });
}

// Rebuilds the whole widget from items_ after any change to the list, so 1000 calls of Add insert
// 1 + 2 + ... + 1000 = 500500 items, while one Assign inserts 1000. Afterwards no item is picked
// in either style, but a DropDown keeps the text it showed.
void ComboBox::Refill() {
    filling_ = true;
    const QString text = combo_->currentText();
    combo_->clear();
    for (int i = 0; i < items_.Count(); ++i) combo_->addItem(Q(items_[i]));
    if (style_ == ComboStyle::DropDown) {
        combo_->setCurrentIndex(-1);
        combo_->setEditText(text);
    } else {
        // Qt picks the first item by itself when an empty combo is filled; this undoes it.
        combo_->setCurrentIndex(-1);
    }
    filling_ = false;
}

void ComboBox::SetStyle(ComboStyle s) {
    style_ = s;
    combo_->setEditable(s == ComboStyle::DropDown);
    // The line edit exists only while the combo is editable, so typing is wired here and not in
    // the constructor.
    if (auto* le = combo_->lineEdit()) {
        QObject::connect(le, &QLineEdit::textEdited, [this] {
            if (!filling_ && OnChange) Guard([this] { OnChange(*this); });
        });
    }
    combo_->setCurrentIndex(-1);
}

int ComboBox::ItemIndex() const {
    if (style_ == ComboStyle::DropDown) {
        // A typed text that is no item leaves no item picked.
        const int i = combo_->currentIndex();
        // The index can stay on an item while the user edits its text: with "Ana" picked at 2 and
        // "Anab" typed, the answer is -1.
        return i >= 0 && combo_->itemText(i) == combo_->currentText() ? i : -1;
    }
    return combo_->currentIndex();
}
void ComboBox::SetItemIndex(int i) {
    filling_ = true;
    combo_->setCurrentIndex(i >= 0 && i < combo_->count() ? i : -1);
    // An editable combo can show text with no item behind it, so picking nothing must also empty
    // the text.
    if (i < 0 && style_ == ComboStyle::DropDown) combo_->setEditText("");
    filling_ = false;
}
std::string ComboBox::Text() const { return S(combo_->currentText()); }
void ComboBox::SetText(const std::string& text) {
    // Looks for the exact text, case included; the first of equal items wins. With items "A" and
    // "B", "B" gives 1 and "C" gives -1. A DropDownList then shows nothing picked, whereas a
    // DropDown shows "C" as free text.
    const int i = combo_->findText(Q(text));
    if (style_ == ComboStyle::DropDownList) {
        SetItemIndex(i);
        return;
    }
    filling_ = true;
    // The index goes first because setting it overwrites the edit text.
    if (i >= 0) combo_->setCurrentIndex(i);
    combo_->setEditText(Q(text));
    filling_ = false;
}
void ComboBox::SetMaxLength(int n) {
    // Acts only in the DropDown style, as a DropDownList has no line edit to limit.
    if (auto* le = combo_->lineEdit()) le->setMaxLength(n > 0 ? n : 32767);
}
void ComboBox::AdjustChar(char32_t& c) { c = detail::ApplyCase(c, charCase_); }

// ---- ListBox

ListBox::ListBox(Component* owner) : Control(owner, new QListWidget), list_(static_cast<QListWidget*>(Widget())) {
    list_->resize(121, 97);
    SetColor(clWindow);
    items_.onChange = [this] {
        // Clearing and refilling move the current row; the flag keeps those moves, and the one in
        // SetItemIndex, from running DoClick. Any change to the items leaves no row current.
        filling_ = true;
        list_->clear();
        for (int i = 0; i < items_.Count(); ++i) list_->addItem(Q(items_[i]));
        list_->setCurrentRow(-1);
        filling_ = false;
    };
    QObject::connect(list_, &QListWidget::currentRowChanged, [this] {
        if (!filling_) Guard([this] { DoClick(); });
    });
}
int ListBox::ItemIndex() const { return list_->currentRow(); }
void ListBox::SetItemIndex(int i) {
    filling_ = true;
    list_->setCurrentRow(i);
    filling_ = false;
}

// ---- Buttons

Button::Button(Component* owner) : Control(owner, new QPushButton), button_(static_cast<QPushButton*>(Widget())) {
    button_->resize(75, 25);
    // In a QDialog a push button is auto-default unless told otherwise and could take Enter; this
    // leaves that to SetDefault.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] { Guard([this] { DoClick(); }); });
}
std::string Button::Caption() const { return S(button_->text()); }
void Button::SetCaption(const std::string& caption) { button_->setText(Q(caption)); }
void Button::SetDefault(bool on) {
    default_ = on;
    button_->setDefault(on);
}
void Button::LoadGlyph(const std::string& pngPath) { button_->setIcon(QIcon(Q(pngPath))); }
void Button::DoClick() {
    // mrNone leaves the form's result alone, and a button with no form skips this. The result is
    // set before the base class runs the click, so a value set by the handler comes later.
    if (modalResult_ != mrNone)
        if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
    Control::DoClick();
}

void BitBtn::SetKind(BitBtnKind k) {
    kind_ = k;
    struct KindInfo { BitBtnKind kind; const char* caption; ui::ModalResult result; };
    static constexpr KindInfo kinds[] = {
        {BitBtnKind::OK, "OK", mrOk}, {BitBtnKind::Cancel, "Cancelar", mrCancel},
        {BitBtnKind::Yes, "&Sim", mrYes}, {BitBtnKind::No, "&Não", mrNo},
        {BitBtnKind::Close, "&Fechar", mrNone}, {BitBtnKind::Abort, "Abortar", mrAbort},
        {BitBtnKind::Retry, "&Repetir", mrRetry}, {BitBtnKind::Ignore, "&Ignorar", mrIgnore},
    };
    // Custom has no row, so choosing it leaves the caption and result as they are.
    for (const auto& i : kinds)
        if (i.kind == k) {
            SetCaption(i.caption);
            SetModalResult(i.result);
        }
    if (k == BitBtnKind::OK || k == BitBtnKind::Yes) SetDefault(true);
    if (k == BitBtnKind::Cancel || k == BitBtnKind::No) SetCancel(true);
    // Close carries mrNone and works through OnClick instead. This replaces a handler assigned
    // earlier, and one assigned later replaces the closing.
    if (k == BitBtnKind::Close)
        OnClick = [this](Component&) { if (Form* f = ParentForm()) f->Close(); };
}

SpeedButton::SpeedButton(Component* owner)
    : Control(owner, new QToolButton), button_(static_cast<QToolButton*>(Widget())) {
    button_->resize(23, 22);
    // A click leaves the focus where it was, so the field being edited is not left.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SetTabStop(false);
    QObject::connect(button_, &QToolButton::clicked, [this] { Guard([this] { DoClick(); }); });
}
std::string SpeedButton::Caption() const { return S(button_->text()); }
void SpeedButton::SetCaption(const std::string& caption) { button_->setText(Q(caption)); }
void SpeedButton::SetFlat(bool on) { button_->setAutoRaise(on); }
bool SpeedButton::Down() const { return button_->isChecked(); }
void SpeedButton::SetDown(bool on) {
    // Qt ignores setChecked on a button that isn't checkable, so this comes first. An ungrouped
    // button is checkable only while held down: SetDown(true) makes it so, SetDown(false) takes it
    // away.
    button_->setCheckable(group_ != 0 || on);
    button_->setChecked(on);
}
void SpeedButton::SetGroupIndex(int g) {
    group_ = g;
    button_->setCheckable(g != 0);
}
void SpeedButton::LoadGlyph(const std::string& pngPath) { button_->setIcon(QIcon(Q(pngPath))); }

}  // namespace platform::ui
