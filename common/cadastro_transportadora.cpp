/*
 * Describes the carrier table as data and builds the form that edits it. The constructor ties each
 * control to its column, and the person-type combo then steers the document captions and the mask
 * through ComboFJChange. That method is also called by hand after the combo is set in code, for a
 * new record and for a loaded one, so the labels and mask match the choice.
 */
#include "common/cadastro_transportadora.h"

#include <common/cadastro_cliente.h>
#include <common/consultas_nota.h>

#include <platform/util/text.h>

namespace common::transportadoras {

using platform::util::Trim;
using C = Conversao;

DefinicaoCadastro Transportadora() {
    return {"TRANSPORTADORA", "COD_TRA", {}, "C025",
            {{"FJ_TRA"}, {"NOME_TRA"}, {"END_TRA", C::TextoOuNulo}, {"CID_TRA", C::TextoOuNulo},
             {"EST_TRA", C::TextoOuNulo}, {"CNPJ_TRA", C::MascaraOuNula}, {"INSC_TRA", C::TextoOuNulo},
             {"PLACA_TRA", C::TextoOuNulo}, {"UF_PLACA_TRA", C::TextoOuNulo}},
            {{"NOME_TRA", "Digite o Nome da Transportadora", false}}, "Erro ao Gravar a Transportadora",
            {{"NOTA_FISCAL", {"COD_TRA"}}}};
}

namespace {
std::vector<std::pair<std::string, std::string>> ItensUF() {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& e : clientes::UnidadesFederacao()) r.emplace_back(e, e);
    return r;
}
}  // namespace

TFrmCadTransp::TFrmCadTransp(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, Transportadora()), "cod_tra") {
    SetName("FrmCadTransp");
    SetCaption("Cadastro de Transportadora");
    ComboFJ = Lista("FJ_TRA", "ComboFJ", "Física/Jurídica", {{"F", "F"}, {"J", "J"}}, 60);
    EdtNome = Texto("NOME_TRA", "EdtNome", "Nome(*)", 60, true, 320);
    EdtEnd = Texto("END_TRA", "EdtEnd", "Endereço", 50, true, 320);
    EdtCid = Texto("CID_TRA", "EdtCid", "Cidade", 30, true, 220);
    ComboEst = Lista("EST_TRA", "ComboEst", "Estado", ItensUF(), 60);
    // Read before the edit is added, so that the label made after it lands on the same row. The
    // label is kept in a member because ComboFJChange rewrites its caption.
    const int yDoc = y_;
    EdtCNPJ = Mascara("CNPJ_TRA", "EdtCNPJ", "", "99.999.999/9999-99;1;_", 150);
    LDocumento = Rotulo("CNPJ(*)", yDoc);
    const int yInsc = y_;
    EdtDoc = Texto("INSC_TRA", "EdtDoc", "", 20, true, 180);
    LInscricao = Rotulo("Insc.Estadual", yInsc);
    EdtPlaca = Texto("PLACA_TRA", "EdtPlaca", "Placa", 10, true, 100);
    ComboUFPlaca = Lista("UF_PLACA_TRA", "ComboUFPlaca", "UF Placa", ItensUF(), 60);
    ComboFJ->OnChange = [this](ui::Component&) { ComboFJChange(); };
    focoNovo_ = ComboFJ;
    focoAlterar_ = EdtNome;
    Termina();
}
void TFrmCadTransp::ComboFJChange() {
    // Index 0 is "F" by the order given to Lista in the constructor; any other index takes the "J"
    // wording and mask. Reordering that list would swap them.
    const bool pessoa = ComboFJ->ItemIndex() == 0;
    LDocumento->SetCaption(pessoa ? "CPF(*)" : "CNPJ(*)");
    LInscricao->SetCaption(pessoa ? "Documento" : "Insc.Estadual");
    EdtCNPJ->SetEditMask(pessoa ? "999.999.999-99" : "99.999.999/9999-99");
}
void TFrmCadTransp::Padroes() {
    ComboFJ->SetItemIndex(1);
    ComboFJChange();
}
void TFrmCadTransp::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    auto it = v.find("FJ_TRA");
    // A missing column, a blank or any value but "F" selects index 1; "F " is trimmed and selects
    // 0.
    ComboFJ->SetItemIndex(it != v.end() && Trim(it->second) == "F" ? 0 : 1);
    ComboFJChange();
    // The base call ran under whatever mask was set before, so the document is written again once
    // the mask fits: 11 digits for "F", 14 for "J".
    auto doc = v.find("CNPJ_TRA");
    EdtCNPJ->SetText(doc == v.end() ? "" : doc->second);
}
TFrmConsTabela* TFrmCadTransp::CriaConsulta() { return consultas::CriaTFrmConsTransp(this, Logica().Banco()); }

}  // namespace common::transportadoras
