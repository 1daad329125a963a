/*
 * Fills in what a code field opens, one function for each kind of record, and sets nothing else in
 * the definition. The lambdas run later, when the field asks for its lookup or register, so the
 * form and the database they capture must outlive the field.
 */
#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/vendedores_form.h"

namespace backoffice::sales {

void AbreClientes(common::DefinicaoCampoCodigo& d, ui::Form* dono, platform::db::Database& db, int tag, int codEmp) {
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = [dono, &db, tag, codEmp] { return CriaTFrmConsCli(dono, db, tag, codEmp); };
    d.abreCadastro = [dono, &db, codEmp] {
        if (!common::EntraNoForm("C009")) return;
        TFrmCadCli f(dono, db, {codEmp});
        f.SetTag(0);
        f.ShowModal();
    };
}

void AbreVendedores(common::DefinicaoCampoCodigo& d, ui::Form* dono, platform::db::Database& db, int tag,
                    ui::Component* donoCadastro) {
    d.consulta = "FrmConsVend";
    d.tag = tag;
    d.criaConsulta = [dono, &db] { return CriaTFrmConsVend(dono, db); };
    d.abreCadastro = AbreCadastro<TFrmCadVend>("Vendedor1", donoCadastro, db);
}

void AbreProdutos(common::DefinicaoCampoCodigo& d, const std::function<ui::Form*(int)>& consulta,
                  const std::function<void()>& cadastro, int tag) {
    d.consulta = "FrmConsProd";
    d.tag = tag;
    // The hook is captured by reference, so the std::function passed in must outlive the field: a
    // temporary would dangle. While it is empty the lookup yields null.
    d.criaConsulta = [&consulta, tag]() -> ui::Form* { return consulta ? consulta(tag) : nullptr; };
    d.abreCadastro = [&cadastro] {
        if (cadastro) cadastro();
    };
}

}  // namespace backoffice::sales
