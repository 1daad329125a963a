/*
 * Supplies the shared product lookup with the three windows it can open here: product register,
 * promotion and consigned stock. Each callback builds its form, hands it the data, shows it
 * modally and frees it on return.
 */
#include "backoffice/products/consulta_produto_form.h"

#include "backoffice/products/cadastro_produto_form.h"
#include "backoffice/products/promocoes_form.h"

#include <memory>

namespace backoffice::products {

namespace {
common::consultas::JanelasConsProd JanelasDoRetaguarda(platform::db::Database& db, int codEmp) {
    common::consultas::JanelasConsProd j;
    j.cadastro = [&db, codEmp](const common::Escolha& e) {
        std::unique_ptr<TFrmCadProduto> f(new TFrmCadProduto(nullptr, db, codEmp, 0));
        f->Mostra(e.linha);
        f->ShowModal();
    };
    j.promocao = [&db](ui::Component* dono, const std::vector<int>& codigos) {
        std::unique_ptr<TFrmAuxPromocao> f(new TFrmAuxPromocao(dono, db, codigos));
        f->ShowModal();
    };
    // This codEmp is the callback's own argument, given by the lookup at each call, unlike the
    // register's, which is fixed when the windows are built.
    j.consignado = [&db](ui::Component* dono, int codPro, int codEmp) {
        std::unique_ptr<TfrmEstoqueConsignado> f(new TfrmEstoqueConsignado(dono, db));
        f->COD_PRODUTO = codPro;
        f->COD_EMP = codEmp;
        f->ShowModal();
    };
    return j;
}
}  // namespace

TFrmConsProd::TFrmConsProd(ui::Component* owner, platform::db::Database& db, int codEmp)
    : common::consultas::TFrmConsProd(owner, db, codEmp, JanelasDoRetaguarda(db, codEmp)) {}

}  // namespace backoffice::products
