/*
 * Defines two registers on the shared table engine, agreements and customer classes, each as a
 * table definition plus a window whose controls are tied to that definition's columns. A
 * constructor hands the definition to a RegistroCadastro, builds the controls column by column and
 * calls Termina last. The base class then calls back for the defaults and for the lookup window.
 */
#include "common/cadastro_convenio.h"

#include <common/cadastro_cliente.h>
#include <common/consultas_nota.h>
#include <common/text_helpers.h>

#include <platform/ui/messages.h>

namespace common::clientes {

using C = Conversao;

// Columns listed without a conversion take the engine's default one. The closing entry names
// CLIENTE with COD_CON, the column through which customers refer to an agreement, so it has to
// follow any renaming there.
DefinicaoCadastro Convenio() {
    return {"CONVENIO", "COD_CON", {}, "C003",
            {{"NOME_CON"}, {"END_CON", C::TextoOuNulo}, {"BAI_CON", C::TextoOuNulo}, {"CID_CON", C::TextoOuNulo},
             {"EST_CON"}, {"CEP_CON"}, {"TEL_CON"}, {"FAX_CON"}, {"ATIVO_CON"},
             {"RESPONSAVEL_CON", C::TextoOuNulo}, {"CNPJ_CON"}, {"INSC_CON"},
             {"OBS_AUTORIZACAO_CON", C::TextoOuNulo}, {"DIA_REFERENCIA_CON", C::InteiroOuNulo},
             {"DESCONTO_CON", C::DecimalOuNulo}},
            {{"NOME_CON", "Digite o Nome do Convênio", false}}, "Erro ao Gravar o Convênio",
            {{"CLIENTE", {"COD_CON"}}}};
}

DefinicaoCadastro ClassifCliente() {
    return {"CLASSIF_CLIENTE", "COD_CLA", {}, "C008", {{"NOME_CLA"}},
            {{"NOME_CLA", "Digite o Nome da Classificação", false}}, "Erro ao Gravar a Classificação",
            {{"CLIENTE", {"COD_CLA"}}}};
}

TFrmCadConvenio::TFrmCadConvenio(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, Convenio()), "cod_con") {
    SetName("FrmCadConvenio");
    SetCaption("Cadastro de Convênio");
    EdtNome = Texto("NOME_CON", "EdtNome", "Nome", 60);
    EdtEnd = Texto("END_CON", "EdtEnd", "Endereço", 50);
    EdtBai = Texto("BAI_CON", "EdtBai", "Bairro", 30);
    EdtCid = Texto("CID_CON", "EdtCid", "Cidade", 30);
    // Lista takes pairs of shown text and stored value. The state is its own value, so each entry
    // is doubled, while ComboAtivo shows "SIM" and stores "S".
    std::vector<std::pair<std::string, std::string>> estados;
    for (const auto& e : UnidadesFederacao()) estados.emplace_back(e, e);
    ComboEst = Lista("EST_CON", "ComboEst", "Estado", estados, 60);
    EdtCep = Mascara("CEP_CON", "EdtCep", "CEP", "99999-999;1;_", 90);
    EdtTel = Mascara("TEL_CON", "EdtTel", "Telefone", "(99)9999-9999;1;_", 120);
    EdtFax = Mascara("FAX_CON", "EdtFax", "Fax", "(99)9999-9999;1;_", 120);
    ComboAtivo = Lista("ATIVO_CON", "ComboAtivo", "Ativo", {{"SIM", "S"}, {"NÃO", "N"}}, 80);
    EdtResponsavel = Texto("RESPONSAVEL_CON", "EdtResponsavel", "Responsável", 50);
    EdtCNPJ = Mascara("CNPJ_CON", "EdtCNPJ", "CNPJ", "99.999.999/9999-99;1;_", 150);
    EdtInsc = Texto("INSC_CON", "EdtInsc", "Inscrição Estadual", 20);
    std::vector<std::pair<std::string, std::string>> dias;
    // The days 1 to 31 are offered whatever the month, so code that turns the stored day into a
    // date has to cope with short months.
    for (int d = 1; d <= 31; ++d) dias.emplace_back(std::to_string(d), std::to_string(d));
    ComboDia = Lista("DIA_REFERENCIA_CON", "ComboDia", "Dia Referência", dias, 60);
    EdtDesconto = Valor("DESCONTO_CON", "EdtDesconto", "% Desconto");
    MemoObs = Memo("OBS_AUTORIZACAO_CON", "MemoObs", "Termo de responsabilidade (impresso no comprovante de venda)", 200);
    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    focoNovo_ = EdtNome;
    Termina(520);
}
// Index 0 is "SIM", so a new agreement starts active; reordering the list in the constructor would
// change this default.
void TFrmCadConvenio::Padroes() { ComboAtivo->SetItemIndex(0); }
// The result tells a direct caller whether the CNPJ passed; the OnExit handler ignores it and
// relies on the message and the returned focus. One typed digit is enough to trigger the check, so
// a half-filled number is refused.
bool TFrmCadConvenio::EdtCNPJExit() {
    // The empty mask is not checked.
    const std::string t = EdtCNPJ->EditText();
    if (t.find_first_of("0123456789") == std::string::npos || ValidaCNPJ(t)) return true;
    ui::ShowMessage("CNPJ Inválido");
    if (EdtCNPJ->CanFocus()) EdtCNPJ->SetFocus();
    return false;
}
TFrmConsTabela* TFrmCadConvenio::CriaConsulta() { return consultas::CriaTFrmConsConvenio(this, Logica().Banco()); }

TFrmCadClassifCliente::TFrmCadClassifCliente(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, ClassifCliente()), "cod_cla") {
    SetName("FrmCadClassifCliente");
    SetCaption("Cadastro de Classificação de Cliente");
    EdtNome = Texto("NOME_CLA", "EdtNome", "Descrição", 30);
    focoNovo_ = EdtNome;
    Termina();
}
TFrmConsTabela* TFrmCadClassifCliente::CriaConsulta() { return consultas::CriaTFrmConsClassifCliente(this, Logica().Banco()); }

}  // namespace common::clientes
