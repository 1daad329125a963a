#include "backoffice/sales/registros_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/nomes.h"

#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/text_helpers.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {
using finance::SoDigitos;
std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, common::DefinicaoCadastro d) {
    return finance::RegistroDe(db, std::move(d));
}
ui::Button* Botao(common::TFrmCadastroTabela& f, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    auto* b = new ui::Button(&f);
    b->SetName(nome);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, 24, 22);
    return b;
}
}  // namespace


// ---- sale types ----

TFrmCadTipoVenda::TFrmCadTipoVenda(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, TipoVenda()), "codigo") {
    SetName("FrmCadTipoVenda");
    SetCaption("Cadastro de Tipo de Venda");
    EdtDescricao = Texto("NOME_TPV", "EdtDescricao", "Descrição(*)", 50);
    EdtQtdParc = Texto("QTDPARCELAS_TPV", "EdtQtdParc", "Qtd.Parc.(*)", 4, false, 60);
    EdtDiasPri = Texto("DIASPRIPARC_TPV", "EdtDiasPri", "Dias Pri.Parcela", 4, false, 60);
    EdtDiasEntre = Texto("DIASENTREPARC_TPV", "EdtDiasEntre", "Dias entre Parc.", 4, false, 60);
    for (auto* e : {EdtQtdParc, EdtDiasPri, EdtDiasEntre}) SoDigitos(*e);
    ComboEntrada = Lista("POSSUI_ENTRADA", "ComboEntrada", "Possui Entrada(*)", {{"SIM", "S"}, {"NÃO", "N"}}, 80);
    EdtPercEntrada = Valor("PERC_ENTRADA", "EdtPercEntrada", "% Entrada");
    ComboTabela = Lista("TABELA_PRECO_TPV", "ComboTabela", "Tabela de Preço", {{"NORMAL", "N"}, {"A PRAZO", "P"}}, 120);
    const int y = y_;
    EdtCodClassif = Texto("CODIGO_CLASSIFICACAO", "EdtCodClassif", "Cod.Classif.", 6, false, 60);
    SoDigitos(*EdtCodClassif);
    EdtNomeClassif = new common::TEdit(this);
    EdtNomeClassif->SetName("EdtNomeClassif");
    EdtNomeClassif->SetParent(Panel1);
    EdtNomeClassif->SetReadOnly(true);
    EdtNomeClassif->SetBounds(250, y, 240, 22);
    BtnConsClassif = Botao(*this, Panel1, "BtnConsClassif", "...", 194, y);
    BtnCadClassif = Botao(*this, Panel1, "BtnCadClassif", "+", 220, y);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", "DESCRICAO");
    d.mensagem = "Classificação não Cadastrada";
    d.vazioSemMensagem = false;
    d.consulta = "FrmConsClassifContasReceber";
    d.tag = 3;
    d.criaConsulta = [this] { return finance::CriaTFrmConsClassifContasReceber(this, Logica().Banco()); };
    d.abreCadastro =
        AbreCadastro<finance::TFrmCadClassifContasReceber>("ClassifContasReceber1", nullptr, Logica().Banco());
    d.semVerificar = [this] { return BtnCancelar->Focused() || BtnSair->Focused(); };
    d.focoAposConsulta = ComboTabela;
    classificacao = std::make_unique<common::CampoCodigo>(*EdtCodClassif, *EdtNomeClassif, std::move(d), BtnConsClassif);
    BtnCadClassif->OnClick = [this](ui::Component&) { classificacao->Definicao().abreCadastro(); };
    ComboEntrada->OnChange = [this](ui::Component&) { ComboEntradaChange(); };
    focoNovo_ = EdtDescricao;
    Termina(520);
}
void TFrmCadTipoVenda::Padroes() {
    ComboEntrada->SetItemIndex(0);
    ComboEntradaChange();
    ComboTabela->SetItemIndex(0);
}
void TFrmCadTipoVenda::ComboEntradaChange() {
    const bool sim = ComboEntrada->ItemIndex() == 0;
    if (!sim) EdtPercEntrada->SetValue(0);
    EdtPercEntrada->SetEnabled(sim);
}
void TFrmCadTipoVenda::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    // Anything but "S" reads "NÃO", anything but "N" reads "A PRAZO".
    auto valor = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    ComboEntrada->SetItemIndex(valor("POSSUI_ENTRADA") == "S" ? 0 : 1);
    ComboTabela->SetItemIndex(valor("TABELA_PRECO_TPV") == "N" ? 0 : 1);
    if (auto a = classificacao->Definicao().busca; a && !Trim(EdtCodClassif->Text()).empty())
        if (auto achado = a(Trim(EdtCodClassif->Text()))) EdtNomeClassif->SetText(achado->nome);
}
common::TFrmConsTabela* TFrmCadTipoVenda::CriaConsulta() { return CriaTFrmConsTipoVenda(this, Logica().Banco()); }

// ---- agreements ----

TFrmCadConvenio::TFrmCadConvenio(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, Convenio()), "cod_con") {
    SetName("FrmCadConvenio");
    SetCaption("Cadastro de Convênio");
    EdtNome = Texto("NOME_CON", "EdtNome", "Nome", 60);
    EdtEnd = Texto("END_CON", "EdtEnd", "Endereço", 50);
    EdtBai = Texto("BAI_CON", "EdtBai", "Bairro", 30);
    EdtCid = Texto("CID_CON", "EdtCid", "Cidade", 30);
    std::vector<std::pair<std::string, std::string>> estados;
    for (const auto& e : EstadosConvenio()) estados.emplace_back(e, e);
    ComboEst = Lista("EST_CON", "ComboEst", "Estado", estados, 60);
    EdtCep = Mascara("CEP_CON", "EdtCep", "CEP", "99999-999;1;_", 90);
    EdtTel = Mascara("TEL_CON", "EdtTel", "Telefone", "(99)9999-9999;1;_", 120);
    EdtFax = Mascara("FAX_CON", "EdtFax", "Fax", "(99)9999-9999;1;_", 120);
    ComboAtivo = Lista("ATIVO_CON", "ComboAtivo", "Ativo", {{"SIM", "S"}, {"NÃO", "N"}}, 80);
    EdtResponsavel = Texto("RESPONSAVEL_CON", "EdtResponsavel", "Responsável", 50);
    EdtCNPJ = Mascara("CNPJ_CON", "EdtCNPJ", "CNPJ", "99.999.999/9999-99;1;_", 150);
    EdtInsc = Texto("INSC_CON", "EdtInsc", "Inscrição Estadual", 20);
    std::vector<std::pair<std::string, std::string>> dias;
    for (int d = 1; d <= 31; ++d) dias.emplace_back(std::to_string(d), std::to_string(d));
    ComboDia = Lista("DIA_REFERENCIA_CON", "ComboDia", "Dia Referência", dias, 60);
    EdtDesconto = Valor("DESCONTO_CON", "EdtDesconto", "% Desconto");
    MemoObs = Memo("OBS_AUTORIZACAO_CON", "MemoObs", "Termo de responsabilidade (impresso no comprovante de venda)", 200);
    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    focoNovo_ = EdtNome;
    Termina(520);
}
void TFrmCadConvenio::Padroes() { ComboAtivo->SetItemIndex(0); }
bool TFrmCadConvenio::EdtCNPJExit() {
    // The empty mask is not checked.
    const std::string t = EdtCNPJ->EditText();
    if (t.find_first_of("0123456789") == std::string::npos || common::ValidaCNPJ(t)) return true;
    ui::ShowMessage("CNPJ Inválido");
    if (EdtCNPJ->CanFocus()) EdtCNPJ->SetFocus();
    return false;
}
common::TFrmConsTabela* TFrmCadConvenio::CriaConsulta() { return CriaTFrmConsConvenio(this, Logica().Banco()); }

// ---- customer classes ----

TFrmCadClassifCliente::TFrmCadClassifCliente(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, ClassifCliente()), "cod_cla") {
    SetName("FrmCadClassifCliente");
    SetCaption("Cadastro de Classificação de Cliente");
    EdtNome = Texto("NOME_CLA", "EdtNome", "Descrição", 30);
    focoNovo_ = EdtNome;
    Termina();
}
common::TFrmConsTabela* TFrmCadClassifCliente::CriaConsulta() { return CriaTFrmConsClassifCliente(this, Logica().Banco()); }

void RegistraReceptoresDoMenu(common::Banco banco) {
    using finance::AbreNaEscolha;
    common::ReceptoresDe("FrmConsTipoVenda")
        .Registrar(2, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadTipoVenda(nullptr, d); }));
    common::ReceptoresDe("FrmConsConvenio")
        .Registrar(1, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadConvenio(nullptr, d); }));
}

}  // namespace backoffice::sales
