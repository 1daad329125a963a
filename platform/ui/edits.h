#pragma once
// Masked, currency and date/time edits.

#include <platform/ui/editmask.h>
#include <platform/ui/stdctrls.h>

#include <platform/sys/datetime.h>

class QDateTimeEdit;

namespace platform::ui {

// An edit with a Delphi edit mask. Text follows the mask's "save
// literals" flag; EditText is what the user sees. SetText accepts the
// characters alone or the text with its literals.
class MaskEdit : public CustomEdit {
public:
    explicit MaskEdit(Component* owner) : CustomEdit(owner) {}
    const std::string& EditMask() const { return maskText_; }
    void SetEditMask(const std::string& mask);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::string EditText() const;

protected:
    void DoEnter() override;

private:
    std::string maskText_;
    ui::EditMask mask_;
};

// A numeric edit: Value shown with DecimalPlaces decimals and the Brazilian
// separators ("1.234,56"), right-aligned. Typing accepts digits, one
// comma (or point) and a leading minus; the value is read on leaving.
// A text that is not an amount (pasted "12,3,4", "1.2.3", more whole digits
// than 15 less the places) reads as 0, is not ValueValid and stays as typed
// on leaving, so a save can refuse it.
class CurrencyEdit : public CustomEdit {
public:
    explicit CurrencyEdit(Component* owner);
    double Value() const;
    bool ValueValid() const;  // empty or an amount the edit keeps
    void SetValue(double v);
    int DecimalPlaces() const { return decimals_; }
    void SetDecimalPlaces(int n);
    // "R$ " style prefix shown before the number ("" = none).
    void SetDisplayPrefix(std::string p) { prefix_ = std::move(p); SetValue(Value()); }

protected:
    void AdjustChar(char32_t& c) override;
    void DoExit() override;

private:
    std::string Format(double v) const;
    bool Read(double& v) const;
    int decimals_ = 2;
    std::string prefix_;
};

enum class DateTimeKind { Date, Time };

// Date or time picker on TDateTime values (dd/mm/yyyy, hh:nn:ss).
class DateTimePicker : public Control {
public:
    explicit DateTimePicker(Component* owner);
    DateTimeKind Kind() const { return kind_; }
    void SetKind(DateTimeKind k);
    platform::sys::TDateTime Date() const;   // date part
    void SetDate(platform::sys::TDateTime d);
    platform::sys::TDateTime Time() const;   // time part
    void SetTime(platform::sys::TDateTime t);
    platform::sys::TDateTime DateTime() const;
    void SetDateTime(platform::sys::TDateTime dt);

    NotifyEvent OnChange;

protected:
    bool ColorIsBase() const override { return true; }
    bool ClicksOnMouseRelease() const override { return false; }

private:
    QDateTimeEdit* edit_;
    DateTimeKind kind_ = DateTimeKind::Date;
};

}  // namespace platform::ui
