#pragma once
// The dates a window saves, checked before the save: a failed conversion
// must not reach the database as 30/12/1899.
#include <common/control_builder.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/messages.h>

#include <vector>

namespace common {

// Each field's text a real date ("31/02/2027" is not), else "Data Inválida"
// and the focus on the first that is not; true when all are.
inline bool DatasValidas(const std::vector<platform::ui::MaskEdit*>& campos) {
    for (auto* c : campos) {
        platform::sys::TDateTime d = 0;
        if (platform::sys::TryStrToDate(c->Text(), d)) continue;
        platform::ui::ShowMessage("Data Inválida");
        FocaSePode(c);
        return false;
    }
    return true;
}

}  // namespace common
