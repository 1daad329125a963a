/*
 * Builds the issuer register window and its lookup on top of the generic table register, binding
 * each input to a column of the issuer table. The constructor lays the inputs out in two columns
 * on one panel. Preenche then carries a row into them and LeValores carries them back, supplying
 * values where the user left none. The bank description is not stored: it is derived from the bank
 * number whenever that changes, a row is loaded or the window is shown. The company code held by
 * the window fixes the company of saved rows and filters the lookup.
 */
#include "backoffice/finance/sacados_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <platform/db/lookup.h>
#include <platform/util/text.h>

namespace backoffice::finance {

// The input helpers place each control at y_ and move y_ down, so creation order is screen order.
// The second column is created at the same left edge as the first and shifted afterwards.
TfrmCadSacadoBoleto::TfrmCadSacadoBoleto(ui::Component* owner, platform::db::Database& db, int codEmp)
    : common::TFrmCadastroTabela(owner, db, std::make_unique<RegistroSacadoBoleto>(db), "cod"), codEmp_(codEmp) {
    SetName("frmCadSacadoBoleto");
    SetCaption("Cadastro de Cedentes");
    // Dados Cedente, then Dados Sacado in a second column.
    EdtBanco = Texto("BANCO", "EdtBanco", "Banco", 4, false, 60);
    // Texto has already advanced y_, so y_ - 27 steps back to put the label on the bank input's
    // own row.
    LblDescricaoBanco = common::CriaRotulo(this, Panel1, "", 200, y_ - 27, 220);
    LblDescricaoBanco->SetName("LblDescricaoBanco");
    EdtBanco->OnChange = [this](ui::Component&) { LblDescricaoBanco->SetCaption(DescricaoBancoBoleto(EdtBanco->Text())); };
    EdtBanco->OnExit = EdtBanco->OnChange;
    finance::SoDigitos(*EdtBanco);
    EdtAgencia = Texto("AGENCIA", "EdtAgencia", "Agência :", 30, true, 120);
    Texto("AGENCIA_DIGITO", "EdtAgenciaDigito", "A. Digito :", 10, true, 50);
    Texto("CODIGO_CEDENTE", "EdtCodigoCedente", "Código Cedente :", 30, true, 160);
    Texto("CONTA", "EdtConta", "Conta :", 30, true, 120);
    Texto("CONTA_DIGITO", "EdtContaDigito", "C. Digito :", 10, true, 50);
    Texto("CONVENIO", "EdtConvenio", "Convenio :", 30, true, 160);
    // The bank's own inputs: Banco do Brasil's variação, Santander's modality (its carteira when
    // empty) and transmission code.
    Texto("MODALIDADE", "EdtModalidade", "Modalidade / Variação :", 10, true, 60);
    Texto("CODIGO_TRANSMISSAO", "EdtCodigoTransmissao", "Código Transmissão :", 30, true, 160);
    Texto("MENSAGEM_PAGAMENTO", "EdtMensagem", "Local de Pagamento :", 200, true, 300);
    Texto("INSTRUCOES_DE_PAGAMENTO", "EdtInstrucoes", "Instruções de pagamento :", 255, true, 300);
    Valor("MULTA_ATRASO", "EdtMulta", "Multa por atrazo :", 2);
    Valor("VALOR_DIA_ATRASO", "EdtValorDia", "Valor por dia Atrazo :", 2);
    Texto("ESPECIE_DOC", "EdtEspecieDoc", "Espécie Doc.:", 5, true, 60);
    Texto("ESPECIE_MOEDA", "EdtEspecieMoeda", "Espécie Moeda :", 2, true, 40);
    RdgAceite = Radio("ACEITE", "RdgAceite", " Aceite ", {{"Sim", "S"}, {"Não", "N"}});
    Texto("CARTEIRA", "EdtCarteira", "Carteira", 5, true, 60);
    Texto("NOSSO_NUMERO", "EdtNossoNumero", "Nosso Número", 9, false, 100);
    // The first column's bottom and the component count are taken before y_ restarts at 10;
    // everything created from `primeiro` on belongs to the second column.
    const int alturaColuna = y_;
    const std::size_t primeiro = ComponentCount();
    y_ = 10;
    EdtNome = Texto("SACADO_NOME", "EdtNome", "Razão Social(*)", 60, true, 300);
    Mascara("SACADO_CNPJ", "EdtCNPJ", "CNPJ", "99.999.999/9999-99;0;_", 160);
    Texto("SACADO_ENDERECO", "EdtEndereco", "Endereço", 100, true, 300);
    Texto("SACADO_NUMERO", "EdtNumero", "Número", 15, true, 80);
    Texto("SACADO_BAIRRO", "EdtBairro", "Bairro", 50, true, 200);
    Texto("SACADO_CIDADE", "EdtCidade", "Cidade", 50, true, 200);
    std::vector<std::pair<std::string, std::string>> ufs;
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB",
                           "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        ufs.emplace_back(uf, uf);
    ComboEstado = Lista("SACADO_UF", "ComboEstado", "Estado(*)", ufs, 70);
    Mascara("SACADO_CEP", "EdtCEP", "CEP", "99999-999;1;_", 90);
    RdgImpressao = Radio("TIPO_IMPRESSAO", "RdgImpressao", " Tipo de Impressao ",
                         {{"Boleto Normal", "0"}, {"Boleto Carne", "1"}, {"Boleto Extrato", "2"}});
    RdgRemessa = Radio("TIPO_REMESSA", "RdgRemessa", " Layout Remessa ",
                       {{"CNAB 240", "0"}, {"CNAB 400", "1"}, {"Sem Remessa", "2"}});
    Texto("DIAS_PROTESTO", "EdtDiasProtesto", "Dias Protesto :", 4, false, 60);
    Texto("NUMERO_REMESSA", "EdtNumeroRemessa", "Numero Remessa", 9, false, 100);
    // Hidden input that gives COD_EMP a control; LeValores overwrites its value with codEmp_ in
    // any case.
    EdtCodEmp = Texto("COD_EMP", "EdtCodEmp", "", 6, false, 40);
    EdtCodEmp->SetVisible(false);
    // Only direct children of Panel1 are shifted, because a nested control's position is relative
    // to its parent.
    for (std::size_t i = primeiro; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<ui::Control*>(Components(i)); c && c->Parent() == Panel1)
            c->SetBounds(c->Left() + 460, c->Top(), c->Width(), c->Height());
    // Each option's text whole on one line: the builder's width leaves two or three options cut.
    // The options whole: the second column's groups take its width, and every group the height
    // its caption and one row of options need (what follows in its column moves down).
    for (ui::RadioGroup* r : {RdgImpressao, RdgRemessa}) r->SetBounds(470, r->Top(), 440, r->Height());
    constexpr int kAltura = 60;
    // Each group grows to kAltura and pushes down what starts at or below its old bottom in the
    // same column. A group 45 high at top 200 gives d = 15 and fim = 245, so controls from 245 on
    // move 15 down. RdgImpressao comes before RdgRemessa, whose top is therefore already shifted
    // when its turn comes.
    for (ui::RadioGroup* r : {RdgAceite, RdgImpressao, RdgRemessa}) {
        const int d = kAltura - r->Height(), fim = r->Top() + r->Height();
        if (d <= 0) continue;
        const bool segunda = r->Left() >= 460;
        for (std::size_t i = 0; i < ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::Control*>(Components(i));
                c && c != r && c->Parent() == Panel1 && (c->Left() >= 460) == segunda && c->Top() >= fim)
                c->SetBounds(c->Left(), c->Top() + d, c->Width(), c->Height());
        r->SetBounds(r->Left(), r->Top(), r->Width(), kAltura);
    }
    // The panel must hold the taller column. The loop below then measures real bottoms, since
    // growing the groups moved controls after y_ was counted.
    y_ = std::max(y_, alturaColuna);
    for (std::size_t i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<ui::Control*>(Components(i)); c && c->Parent() == Panel1 && c->Visible())
            y_ = std::max(y_, c->Top() + c->Height() + 8);
    focoNovo_ = EdtNome;
    focoAlterar_ = EdtNome;
    Termina(920);
}

void TfrmCadSacadoBoleto::FormShow() {
    common::TFrmCadastroTabela::FormShow();
    LblDescricaoBanco->SetCaption(DescricaoBancoBoleto(EdtBanco->Text()));
}

// RdgRemessa gets no default here, unlike the other two option groups.
void TfrmCadSacadoBoleto::Padroes() {
    EdtBanco->SetText("001");
    // The company's own state to start with; the issuer is not saved without one.
    const std::string uf = platform::util::Trim(platform::db::QueryString(
        Logica().Banco(), "SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp_}}));
    // The list holds bare two-letter codes, hence the Trim on the column's value before the
    // search.
    ComboEstado->SetItemIndex(ComboEstado->Items().IndexOf(uf));
    RdgAceite->SetItemIndex(0);
    RdgImpressao->SetItemIndex(0);
    EdtCodEmp->SetText(std::to_string(codEmp_));
}

// The company comes from the window and not from the hidden input, so a row is saved under codEmp_
// whatever that input holds.
common::Valores TfrmCadSacadoBoleto::LeValores() const {
    auto v = common::TFrmCadastroTabela::LeValores();
    v["COD_EMP"] = std::to_string(codEmp_);
    // Counters and days empty are 0; an option not chosen is stored as -1.
    for (const char* c : {"NOSSO_NUMERO", "DIAS_PROTESTO", "NUMERO_REMESSA"})
        if (platform::util::Trim(v[c]).empty()) v[c] = "0";
    for (const char* c : {"TIPO_IMPRESSAO", "TIPO_REMESSA"})
        if (platform::util::Trim(v[c]).empty()) v[c] = "-1";
    return v;
}

// The label belongs to no column, so the base class cannot fill it; it is recomputed once the bank
// number is in place.
void TfrmCadSacadoBoleto::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    LblDescricaoBanco->SetCaption(DescricaoBancoBoleto(EdtBanco->Text()));
}

common::TFrmConsTabela* TfrmCadSacadoBoleto::CriaConsulta() {
    // Tag 1 keeps this lookup apart from the menu's, whose receiver is registered under tag 0 for
    // the same form name.
    auto* c = CriaTfrmConsSacado(this, Logica().Banco(), codEmp_);
    c->SetTag(1);
    return c;
}

common::TFrmConsTabela* CriaTfrmConsSacado(ui::Component* owner, platform::db::Database& db, int codEmp) {
    auto* c = ConsultaDe(owner, db, ConsSacado(), "Consulta de Cedentes",
                         {{"COD", " Código ", 60}, {"BANCO", " Banco ", 60}, {"CODIGO_CEDENTE", " Cód. Cedente ", 110},
                          {"SACADO_NOME", " Nome", 320}});
    // RegistraReceptoresSacado registers under this very name, so the two must change together.
    c->SetName("frmConsSacado");
    c->filtros["EMP"] = codEmp;
    return c;
}

void RegistraReceptoresSacado(common::Banco banco, std::function<int()> codEmp) {
    // codEmp is called when the register opens, not at registration, so the window takes the
    // company current at that moment. The function is captured by value because it outlives this
    // call.
    common::ReceptoresDe("frmConsSacado").Registrar(0, AbreNaEscolha(banco, [codEmp](platform::db::Database& d) {
        return new TfrmCadSacadoBoleto(nullptr, d, codEmp());
    }));
}

}  // namespace backoffice::finance
