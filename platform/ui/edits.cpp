#include "platform/ui/edits.h"

#include "platform/ui/detail/qt.h"

#include <platform/sys/format.h>

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace platform::ui {

using detail::Q;
using detail::S;

// ---- MaskEdit

void MaskEdit::SetEditMask(const std::string& mask) {
    const std::string keep = Text();
    maskText_ = mask;
    mask_ = ui::EditMask(mask);
    Line()->setInputMask(Q(mask_.QtMask()));
    SetText(keep);
}

std::string MaskEdit::EditText() const { return S(Line()->displayText()); }

std::string MaskEdit::Text() const {
    if (mask_.Empty()) return CustomEdit::Text();
    return S(QString::fromStdU32String(mask_.TextFromDisplay(Line()->displayText().toStdU32String())));
}

void MaskEdit::SetText(const std::string& text) {
    if (mask_.Empty()) {
        CustomEdit::SetText(text);
        return;
    }
    // Qt fills the mask's open positions and skips its literals.
    Line()->setText(Q(text));
}

void MaskEdit::DoEnter() {
    // Typing starts at the first open position, not after the blanks.
    if (!mask_.Empty()) {
        const std::u32string shown = Line()->displayText().toStdU32String();
        std::size_t pos = 0;
        while (pos < shown.size() && pos < mask_.Length() && (mask_.IsLiteral(pos) || shown[pos] != mask_.Blank())) ++pos;
        // A filled mask is selected whole instead, so typing replaces it.
        if (pos < shown.size() || !AutoSelect()) {
            Line()->setCursorPosition(static_cast<int>(pos));
            Control::DoEnter();
            return;
        }
    }
    CustomEdit::DoEnter();
}

// ---- CurrencyEdit

CurrencyEdit::CurrencyEdit(Component* owner) : CustomEdit(owner) {
    SetAlignment(ui::Alignment::RightJustify);
    SetValue(0);
}

std::string CurrencyEdit::Format(double v) const {
    std::string mask = ",0";
    if (decimals_ > 0) mask += "." + std::string(static_cast<std::size_t>(decimals_), '0');
    return prefix_ + platform::sys::FormatFloat(mask, v);
}

// "1.234,56", "1234,5", "-3": dots only as thousands groups of three; the
// whole digits and the edit's places 15 at most (what a double and the amount
// columns keep exactly); more decimals are rounded to the places on leaving.
// "1.2.3" is not 123.
bool CurrencyEdit::Read(double& v) const {
    std::string t = CustomEdit::Text();
    if (!prefix_.empty() && t.rfind(prefix_, 0) == 0) t = t.substr(prefix_.size());
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) {
        v = 0;
        return true;
    }
    t = t.substr(b, t.find_last_not_of(' ') - b + 1);
    std::size_t i = t[0] == '-' ? 1 : 0;
    std::string plain = i ? "-" : "";
    const std::size_t virgula = t.find(',');
    const std::string inteira = t.substr(i, virgula == std::string::npos ? std::string::npos : virgula - i);
    const std::string decimais = virgula == std::string::npos ? std::string() : t.substr(virgula + 1);
    if (inteira.empty() && decimais.empty()) return false;
    std::size_t grupo = 0, digitos = 0;
    bool agrupada = false;
    for (char c : inteira) {
        if (c == '.') {
            if (grupo == 0 || grupo > 3 || (agrupada && grupo != 3)) return false;
            agrupada = true;
            grupo = 0;
            continue;
        }
        if (c < '0' || c > '9') return false;
        plain += c;
        ++grupo;
        ++digitos;
    }
    if (agrupada && grupo != 3) return false;
    for (char c : decimais)
        if (c < '0' || c > '9') return false;
    if (digitos + static_cast<std::size_t>(decimals_) > 15) return false;
    if (digitos == 0) plain += '0';
    if (!decimais.empty()) plain += "," + decimais;
    return platform::sys::TryStrToFloat(plain, v);
}

double CurrencyEdit::Value() const {
    double v = 0;
    return Read(v) ? v : 0;
}

bool CurrencyEdit::ValueValid() const {
    double v = 0;
    return Read(v);
}

void CurrencyEdit::SetValue(double v) {
    const double scale = std::pow(10.0, decimals_);
    CustomEdit::SetText(Format(std::round(v * scale) / scale));
}

void CurrencyEdit::SetDecimalPlaces(int n) {
    const double v = Value();
    decimals_ = n < 0 ? 0 : n;
    SetValue(v);
}

void CurrencyEdit::AdjustChar(char32_t& c) {
    if (c < 32) return;
    if (c == U'.') c = U',';
    // A typed character replaces the selection: judge it against what stays.
    QString t = Line()->text();
    int pos = Line()->cursorPosition();
    if (Line()->hasSelectedText()) {
        pos = Line()->selectionStart();
        t.remove(pos, static_cast<int>(Line()->selectedText().size()));
    }
    if (c >= U'0' && c <= U'9') return;
    if (c == U',' && decimals_ > 0 && !t.contains(',')) return;
    if (c == U'-' && pos == 0 && !t.contains('-')) return;
    c = 0;
}

void CurrencyEdit::DoExit() {
    if (ValueValid()) SetValue(Value());
    CustomEdit::DoExit();
}

// ---- DateTimePicker

namespace {
QDateTime ToQt(platform::sys::TDateTime dt) {
    int y, m, d, h, n, s, ms;
    platform::sys::DecodeDate(dt, y, m, d);
    platform::sys::DecodeTime(dt, h, n, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
}
platform::sys::TDateTime FromQt(const QDateTime& q) {
    return platform::sys::EncodeDateTime(q.date().year(), q.date().month(), q.date().day(), q.time().hour(),
                                         q.time().minute(), q.time().second(), q.time().msec());
}
// Tab and Shift+Tab leave the picker for the next control, as on the
// system the forms were designed for; the arrows move between day, month
// and year. Qt's own edit walks its sections with Tab first.
// Entered from the keyboard (Tab, Shift+Tab, Enter, the form) the picker
// selects its first section, so digits typed read as a date from its day;
// Qt's own edit selects the last section on Shift+Tab, where typed digits
// make a year it then refuses.
// A click puts the cursor inside a section, where typed digits past its
// width were refused: the section clicked is selected, so digits replace it
// and go on to the next one as when entered from the keyboard.
class PickerEdit : public QDateTimeEdit {
public:
    PickerEdit() { lineEdit()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText() &&
            currentSection() != NoSection)
            setSelectedSection(currentSection());
        return QDateTimeEdit::eventFilter(o, e);
    }
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void focusInEvent(QFocusEvent* e) override {
        QDateTimeEdit::focusInEvent(e);
        if (e->reason() != Qt::MouseFocusReason && sectionCount() > 0) setSelectedSection(sectionAt(0));
    }
};
}  // namespace

DateTimePicker::DateTimePicker(Component* owner)
    : Control(owner, new PickerEdit), edit_(static_cast<QDateTimeEdit*>(Widget())) {
    edit_->resize(97, 21);
    SetColor(clWindow);
    SetKind(DateTimeKind::Date);
    SetDateTime(platform::sys::Now());
    QObject::connect(edit_, &QDateTimeEdit::dateTimeChanged, [this] {
        if (OnChange) Guard([this] { OnChange(*this); });
    });
}

void DateTimePicker::SetKind(DateTimeKind k) {
    kind_ = k;
    edit_->setDisplayFormat(k == DateTimeKind::Date ? "dd/MM/yyyy" : "HH:mm:ss");
    edit_->setCalendarPopup(k == DateTimeKind::Date);
}

platform::sys::TDateTime DateTimePicker::DateTime() const { return FromQt(edit_->dateTime()); }
void DateTimePicker::SetDateTime(platform::sys::TDateTime dt) { edit_->setDateTime(ToQt(dt)); }
platform::sys::TDateTime DateTimePicker::Date() const { return std::floor(DateTime()); }
void DateTimePicker::SetDate(platform::sys::TDateTime d) { SetDateTime(std::floor(d) + (DateTime() - Date())); }
platform::sys::TDateTime DateTimePicker::Time() const { return DateTime() - Date(); }
void DateTimePicker::SetTime(platform::sys::TDateTime t) { SetDateTime(Date() + (t - std::floor(t))); }

}  // namespace platform::ui
