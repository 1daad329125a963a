/*
 * Shows the customer windows of the sale: a lookup, the form for the coupon's consumer and a
 * read-only credit panel. In the lookup, Pesquisa fills the service's rows and copies them to the
 * grid, and Escolhe turns a grid row back into a service row and hands it to the opener and to the
 * registered receiver. The Tag picks that receiver and decides whether a choice closes the window.
 * The consumer form writes to the shared sale state only after the document passes its check.
 */
#include "pos/forms/cliente_forms.h"

#include "pos/checkout/cliente.h"
#include "pos/forms/fechamento_comum.h"

namespace pos::fechamento {

using namespace comum;

// --- customer lookup, coupon consumer, situation, payment forms -----------

TFrmConsCli::TFrmConsCli(ui::Component* owner, ContextoJanelas& dm, int tag)
    : TFrmConsNovo(owner, LayoutDescrito{}), Consulta(dm) {
    // Escolhe reads this Tag back from the service, both to find the receiver and to decide
    // whether to close.
    Consulta.Tag = tag;
    // Pesquisa depends on the order of these three names: it reads the search kind by position and
    // fills the cells as code, name and document.
    MontaLayout(LayoutDeConsulta("FrmConsCli", "Consulta de Cliente", 640, 420, 120, {"Código", "Nome", "CPF/CNPJ"}, 1,
                                 {70, 380, 150}, ComboCons, EdtCons, Grid, BtnLocalizar, [this] { Pesquisa(); },
                                 [this] { Escolhe(); }));
    LigaLinhas(Grid, 0, 1);
    // The situation consult (Tag 140) shows a customer's stays in place of choosing him.
    BtnEstadias = controles::Novo<ui::Button>(this, this, "BtnEstadias");
    // In the 640 by 420 window this places the button at 290, 376 and ends it at 510. The size is
    // written again here, so a change in the layout call above must be repeated.
    BtnEstadias->SetBounds(640 - 350, 420 - 44, 220, 32);
    BtnEstadias->SetCaption("&Visualizar Estadias");
    BtnEstadias->OnClick = [this](ui::Component&) { Escolhe(); };
    // One of the two buttons shows at a time: tag 140 gets the stays button, another tag the
    // search button.
    BtnEstadias->SetVisible(tag == 140);
    BtnLocalizar->SetVisible(tag != 140);
    Rotulo(this, "( ALT + M ) Menu Fiscal", 12, 384, 300);
    TeclasDeNavegacao(false, true);
    ComMenuFiscalAltM(*this);
    Criado();
    TeclasDaGrade(*this, Grid, EdtCons, BtnLocalizar);
    // The cashier types the name at once: the search, not the kind, takes the focus.
    OnShow = [this, anterior = OnShow](ui::Component& c) {
        // The handler that was there before is captured and runs first; a plain assignment would
        // drop what the base had put in OnShow.
        if (anterior) anterior(c);
        EdtCons->SetText("");
        if (EdtCons->CanFocus()) EdtCons->SetFocus();
    };
}

void TFrmConsCli::Pesquisa() {
    const int i = ComboCons->ItemIndex();
    // Position 0 is the code and 2 the document; anything else, including -1 for no selection,
    // searches by name.
    const std::string combo = i == 0 ? "Código" : i == 2 ? "CPF/CNPJ" : "Nome";
    // A failed search leaves the old rows in the grid, so grid and service may differ until the
    // next good one.
    if (!Consulta.Pesquisa(combo, EdtCons->Text())) return;
    std::vector<common::LinhaConsulta> linhas;
    // Rows are copied in the service's order and none is skipped, so grid row i stays
    // Consulta.Linhas[i]. Escolhe relies on this; sorting or filtering here would hand over the
    // wrong customer.
    for (const auto& c : Consulta.Linhas)
        linhas.push_back({{std::to_string(c.COD_CLI), c.NOME_CLI, c.CNPJ_CLI}, c.Bloqueado ? "  (BLOQUEADO)" : ""});
    MostraLinhas(linhas);
}

void TFrmConsCli::Escolhe() {
    // A search that failed emptied the service's rows under the grid's.
    auto linha = [this](std::size_t i) { return i < Consulta.Linhas.size() ? &Consulta.Linhas[i] : nullptr; };
    // The first function uses the row without testing it, so the second must be asked before it.
    // That one answers true, meaning refused, for a row that is gone or that PodeEscolher turns
    // down.
    EscolheLinha(
        [this, linha](std::size_t i) {
            const auto& c = *linha(i);
            if (AoEscolher) AoEscolher(c);
            if (const common::Receptor* r = common::ReceptoresDe("FrmConsCli").Busca(Consulta.Tag))
                (*r)(common::Escolha{std::to_string(c.COD_CLI), c.NOME_CLI,
                                     {{"TIPO_CREDITO_CLI", c.TIPO_CREDITO_CLI},
                                      {"LIMITE_CHEQUE", c.LIMITE_CHEQUE.ToString()},
                                      {"OBS_VENDA", c.OBS_VENDA}}});
            // The situation consult (Tag 140) shows the stays and stays open.
            if (Consulta.Tag != 140) SetModalResult(ui::mrOk);
        },
        [this, linha](std::size_t i) { return !linha(i) || !Consulta.PodeEscolher(*linha(i)); });
}

// The callback holds references to the parameters, which is sound because ShowModal returns only
// once the window is closed. Without a choice neither field changes. The name field may be null,
// the code field may not.
void TFrmConsCli::Abre(ui::Component* owner, ContextoJanelas& dm, int tag, ui::Edit* codigo, ui::Edit* nome) {
    TFrmConsCli f(owner, dm, tag);
    f.AoEscolher = [&](const checkout::TClienteConsulta& c) {
        codigo->SetText(std::to_string(c.COD_CLI));
        if (nome) nome->SetText(c.NOME_CLI);
    };
    f.ShowModal();
}

// The returned function keeps a reference to the context, which must outlive it. Aviso is tested
// at each call, so one set later is still used, and with none the message is dropped.
std::function<void(const std::string&)> AvisoDoCampo(ContextoJanelas& cx) {
    return [&cx](const std::string& texto) {
        if (cx.Aviso) cx.Aviso(texto, "MVPDV - Aviso", "INFO");
    };
}

common::DefinicaoCampoCodigo CampoDoCliente(ContextoJanelas& cx, int tag) {
    common::DefinicaoCampoCodigo d;
    // This name and the tag are the pair under which Escolhe looks for its receiver, so they must
    // stay equal to the ones used there.
    d.consulta = "FrmConsCli";
    d.tag = tag;
    // The window is created without an owner, so whoever calls the factory becomes responsible for
    // freeing it.
    d.criaConsulta = [&cx, tag] { return new TFrmConsCli(nullptr, cx, tag); };
    d.mostra = AvisoDoCampo(cx);
    return d;
}

TFrmDadosClienteECF::TFrmDadosClienteECF(ui::Component* owner, ContextoJanelas& dm, TProcedimentosFiscais& fiscal)
    : TForm(owner), fiscal_(fiscal) {
    SetName("FrmDadosClienteECF");
    SetCaption("Dados do Cliente [ECF]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 160);
    Rotulo(this, "Nome:", 12, 14, 80);
    EdtNome = Cria<ui::Edit>(this, this, "EdtNome", 100, 12, 400);
    Rotulo(this, "Endereço:", 12, 44, 80);
    EdtEnd = Cria<ui::Edit>(this, this, "EdtEnd", 100, 42, 400);
    Rotulo(this, "CPF/CNPJ:", 12, 74, 80);
    EdtCNPJ = Cria<ui::Edit>(this, this, "EdtCNPJ", 100, 72, 200);
    Gravar = Cria<ui::Button>(this, this, "Gravar", 390, 112, 110, 32);
    Gravar->SetCaption("Gravar");
    Gravar->OnClick = [this](ui::Component&) { Grava(); };
    // The customer of the sale, or the consumer already kept for the coupon.
    const EstadoVenda& v = Venda();
    const std::string nomeCli = dm.RetornaStringTabela("NOME_CLI", "CLIENTE", "COD_CLI", v.CodCliente);
    EdtNome->SetText(nomeCli);
    // RUA A, SANTOS and SP become "RUA A - SANTOS- SP"; the separators remain when a part is
    // empty.
    EdtEnd->SetText(dm.RetornaStringTabela("ENDRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente) + " - " +
                    dm.RetornaStringTabela("CIDRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente) + "- " +
                    dm.RetornaStringTabela("ESTRES_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    // The mark of no document is never proposed: the window would refuse it as typed.
    const std::string guardado = v.DadosConsumidor.Documento == kSemDocumento ? std::string() : v.DadosConsumidor.Documento;
    // A document already kept for the sale wins over the one in the customer's record, so what was
    // typed earlier survives reopening the window.
    std::string documento = !guardado.empty() ? guardado
                                              : util::Trim(dm.RetornaStringTabela("CNPJ_CLI", "CLIENTE", "COD_CLI", v.CodCliente));
    // The record itself may hold the mark too, hence a second test after the fallback.
    if (documento == kSemDocumento) documento.clear();
    EdtCNPJ->SetText(documento);
    TeclasDeNavegacao(true, true, true);
    Criado();
}

// Checks before it writes, so a refused document leaves the sale untouched and puts the focus back
// on the field.
bool TFrmDadosClienteECF::Grava() {
    const std::string erro = checkout::VerificaConsumidor(EdtCNPJ->Text());
    if (!erro.empty()) {
        common::MensagemDialogo(erro, "MVPDV - Aviso", "INFO");
        EdtCNPJ->SetFocus();
        return false;
    }
    TDadosConsumidor& c = Venda().DadosConsumidor;
    c.Nome = util::Trim(EdtNome->Text());
    c.Endereco = util::Trim(EdtEnd->Text());
    c.Documento = util::Trim(EdtCNPJ->Text());
    // The fiscal side receives the trimmed name and document; the address stays in the sale state
    // only. The modal result comes last and is not reached if this call throws.
    fiscal_.AtualizaClienteVenda(c.Nome, c.Documento);
    SetModalResult(ui::mrOk);
    return true;
}

TFrmSitCli::TFrmSitCli(ui::Component* owner, ContextoJanelas& dm, int codCli) : TForm(owner) {
    SetName("FrmSitCli");
    SetCaption("Situação do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 300);
    LNome = Rotulo(this, "", 12, 12, 396);
    LSit = Rotulo(this, "OK", 12, 40, 396);
    Valores = Cria<ui::Memo>(this, this, "Valores", 12, 70, 396, 220);
    Valores->SetReadOnly(true);
    // When no situation comes back the window still opens, with a blank name, "OK", an empty list
    // and DiasAtraso at 0.
    if (const auto s = checkout::SituacaoDoCliente(dm, codCli)) {
        LNome->SetCaption(s->NOME_CLI);
        LSit->SetCaption(s->Credito.LSit);
        // Works on a copy of the font, so only the colour changes and the face and size are kept.
        ui::Font fonte = LSit->Font();
        fonte.color = s->Credito.Vermelho ? ui::clRed : ui::clNavy;
        LSit->SetFont(fonte);
        DiasAtraso = s->Credito.DiasAtraso;
        auto v = [](Currency c) { return sys::FormatCurr(",0.00", c); };
        Valores->SetText("Tipo de crédito: " + s->TipoCredito + "\nLimite: " + v(s->LimiteCredito) +
                         "\nDébito: " + v(s->Credito.Divida) + "\nSaldo: " + v(s->Credito.Saldo) +
                         "\nDias em atraso: " + std::to_string(s->Credito.DiasAtraso) +
                         "\nLimite de cheques: " + v(s->LimiteCheque) + "\nCheques a depositar: " +
                         v(s->ChequesDevidos) + "\nCheques devolvidos: " + v(s->ChequesDevolvidos) +
                         "\nSaldo de cheques: " + v(s->SaldoCheques));
    }
    TeclasDeNavegacao(false, true);
    ComMenuFiscalAltM(*this);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) Close();
    };
    Criado();
}

}  // namespace pos::fechamento
