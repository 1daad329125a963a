#include "backoffice/sales/os_mma_form.h"
namespace backoffice::sales {
void TFrmMMA_OS::BtnEntregarProntoClick() {}
void TFrmMMA_OS::BtnExportarClick() {}
void TFrmMMA_OS::BtnConfigClick() {}
void TFrmMMA_OS::BtnImprimirClick() {}
}
