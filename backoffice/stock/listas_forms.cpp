/*
 * Builds one filter form for any register list: the list entry supplies name, caption, query and
 * template, and both buttons run the same report with a different output.
 */
#include "backoffice/stock/listas_forms.h"

#include <platform/ui/form.h>

namespace backoffice::stock {

// `lista` is kept by reference and must outlive the form; `q_` uses the transaction in `ctx_`, so
// `ctx_` is declared first.
TFrmRelCadastro::TFrmRelCadastro(platform::ui::Component* owner, platform::db::Database& db,
                                 reports::ContextoRelatorio ctx, const ListaCadastro& lista)
    : TFrmRelatorio(owner), ctx_(std::move(ctx)), lista_(lista), q_(db, ctx_.transacao) {
    // Drops the leading "T": "TFrmRelEmp" becomes "FrmRelEmp".
    SetName(std::string(lista.classe).substr(1));
    SetCaption(lista.caption);
    BtnVis->OnClick = [this](platform::ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
    BtnImp->OnClick = [this](platform::ui::Component&) { Executa(reports::SaidaRelatorio::Imprimir); };
    OnClose = [this](platform::ui::Component&, platform::ui::CloseAction&) {
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
        q_.Close();
    };
    Rdg->SetItemIndex(0);
    Criado();
}

TFrmRelCadastro::~TFrmRelCadastro() { q_.Close(); }

void TFrmRelCadastro::Executa(reports::SaidaRelatorio saida) {
    reports::ExecucaoRelatorio e;
    e.modelo = lista_.modelo;
    reports::ExecutaRelatorio(ctx_, q_, reports::ConsultaRelatorio(ConsultaLista(lista_, Rdg->ItemIndex())), e, saida);
}

}  // namespace backoffice::stock
