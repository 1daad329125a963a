/*
 * Builds the receipt screen control by control and drives it: a search by customer or by document
 * fills the open list, while the received, boleto and cheque lists are read through the same
 * service object. Busca picks the read from the search mode and the active tab. The open list
 * comes in on demand with its totals still running in soma_, so the labels may show "..." until a
 * callback stores totais_, and actions that walk the whole list finish the totals first. The
 * received, boleto and cheque queries share tr_, which a new open search commits. Work of other
 * modules is reached through Ganchos(). After the settlement dialog both lists are searched again
 * and the receipt is offered.
 */
#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/boletos_receber.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/extratos.h"
#include "backoffice/finance/recibos.h"
#include "backoffice/finance/venda_receber.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/table_register.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <chrono>
#include <limits>
#include <set>

namespace backoffice::finance {

using namespace receber_ui;

// The static is built at the first call and handed out by reference, so what the program assigns
// here is seen by every later caller. A hook may be empty: each use in this screen tests it before
// calling, and a new one must do the same, since calling an empty std::function throws.
GanchosReceber& Ganchos() {
    static GanchosReceber g;
    return g;
}

// The lookup hook is read when criaConsulta runs, not when the definition is built, so a hook
// assigned afterwards still takes effect. Without one the lookup is nullptr.
common::DefinicaoCampoCodigo DefinicaoClienteReceber(platform::db::Database& db, int tag) {
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "CLIENTE", "COD_CLI", "NOME_CLI");
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    return d;
}

// ================================================================= receipt screen

TFrmContasRecRec::TFrmContasRecRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa,
                                   int codUsu)
    : TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp, codCaixa, codUsu), tr_(db), recebidas_(db, tr_),
      boletos_(db, tr_), cheques_(db, tr_) {
    SetName("FrmContasRecRec");
    SetCaption("Contas a Receber [Recebimento]");
    // Made before any event is wired, because the searches, OnClose and the destructor use soma_
    // with no null test.
    soma_ = std::make_unique<TotaisAdiados>(this);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(1000, 650);
    // The form has to see keys ahead of the focused control for the F2, Esc and Enter rules in
    // OnKeyDown to work.
    SetKeyPreview(true);

    // ---- the search ----
    auto* topo = Cria<ui::Panel>(this, this, "PanelTopo", 0, 0, 1000, 70);
    RdgCliente = Cria<ui::RadioButton>(this, topo, "RdgCliente", 8, 6, 80);
    RdgCliente->SetCaption("Cliente");
    RdgDocumento = Cria<ui::RadioButton>(this, topo, "RdgDocumento", 8, 30, 90);
    RdgDocumento->SetCaption("Documento");
    LblCodCli = CriaRotulo(this, topo, "Cód.Cliente", 104, 6, 80);
    EdtCodCli = Cria<common::TEdit>(this, topo, "EdtCodCli", 104, 24, 70);
    EdtCodCli->SetHint("Pressione F2 para Consultar Cliente");
    BtnConsCli = Cria<ui::SpeedButton>(this, topo, "BtnConsCli", 176, 24, 24, 22);
    BtnConsCli->SetCaption("...");
    BtnConsCli->SetHint("Consultar Cliente");
    LblNomeCli = CriaRotulo(this, topo, "Descrição do Cliente", 204, 6, 200);
    EdtNomeCli = Cria<common::TEdit>(this, topo, "EdtNomeCli", 204, 24, 330);
    EdtNomeCli->SetReadOnly(true);
    // Sits on the same spot as EdtCodCli (104, 24); TrocaModo shows one and hides the other, so
    // the two must never be visible together.
    EdtDocumento = Cria<common::TEdit>(this, topo, "EdtDocumento", 104, 24, 200);
    EdtDocumento->SetCharCase(ui::CharCase::UpperCase);
    EdtDocumento->SetMaxLength(20);
    CriaRotulo(this, topo, "Recebidas Após", 544, 6, 100);
    EdtDataRecebidas = CriaData(this, topo, "EdtDataRecebidas", 544, 24);
    CriaRotulo(this, topo, "Data.Ref.p/Juros", 640, 6, 110);
    EdtDataJuros = CriaData(this, topo, "EdtDataJuros", 640, 24);
    CheckEmp = Cria<ui::CheckBox>(this, topo, "CheckEmp", 740, 6, 150, 20);
    CheckEmp->SetCaption("Todas as Empresas");
    chkCalcJuros = Cria<ui::CheckBox>(this, topo, "chkCalcJuros", 740, 30, 150, 20);
    chkCalcJuros->SetCaption("Não Calcular Juros");
    BtnOk = Botao(this, topo, "BtnOk", "&OK", 896, 22, 90);
    LblSituacao = Cria<ui::Label>(this, topo, "LblSituacao", 204, 50, 300, 18);
    LblSituacao->SetCaption("");

    // ---- the tabs ----
    PageControl1 = Cria<ui::PageControl>(this, this, "PageControl1", 0, 72, 1000, 578);
    auto pagina = [](ui::PageControl& p, const char* nome, const char* titulo) {
        auto* t = new ui::TabSheet(p);
        t->SetName(nome);
        t->SetCaption(titulo);
        return t;
    };
    TabCrediario = pagina(*PageControl1, "TabCrediario", "Crediário Próprio");
    TabCheque = pagina(*PageControl1, "TabCheque", "Cheque");
    PageCredito = Cria<ui::PageControl>(this, TabCrediario, "PageCredito", 4, 4, 986, 360);
    TabAReceber = pagina(*PageCredito, "TabAReceber", "A Receber");
    TabRecebidas = pagina(*PageCredito, "TabRecebidas", "Recebidas");
    TabBoletos = pagina(*PageCredito, "TabBoletos", "Boletos");

    // The grid reaches its dataset through a DataSource owned by the form. Searches refill the
    // same member datasets, so a grid is bound once here and never again.
    auto grade = [this](ui::Control* pai, const char* nome, platform::db::DataSet& ds) {
        auto* g = Cria<ui::DBGrid>(this, pai, nome, 2, 2, 976, 326);
        auto* s = new ui::DataSource(this);
        s->SetDataSet(&ds);
        g->SetDataSource(s);
        return g;
    };
    DBGridARec = grade(TabAReceber, "DBGridARec", aReceber_);
    fonteAReceber_ = DBGridARec->Source();
    DBGridARec->SetMultiSelect(true);
    const char* kMoeda = ",#0.00";
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"MARCA_BOLETO", " Boleto", 44}, {"COD_CTR", "CÓD.", 56}, {"DOCUMENTO_NF", "DOCUMENTO", 90},
             {"PARCELA_CTR", "PAR", 34}, {"SEQUENCIA_CTR", "SEQ.", 34}, {"DESCRICAO", "TIPO", 100},
             {"NOME_TPV", "TIPO VENDA", 90}, {"DATA_CTR", "EMISSÃO", 84}, {"VENCTO_CTR", "VENCTO", 84},
             {"VALOR_CTR", "VLR. BRUTO", 80}, {"DEVOLUCAO_CTR", "DEVOL.", 64}, {"ACRESCIMO", "ACRÉSCIMO", 72},
             {"TOTAL", "TOTAL", 80}, {"JUROS_ATRASO", "JUROS(%)", 60}, {"DIAS", "DIAS", 40},
             {"CODIGO_DUPLICATA", "DUPLICATA", 70}, {"COD_COB", "COB", 36}, {"COD_VENDA", "VENDA", 56},
             {"DESC_PESSOA_AUTORIZADA", "AUTORIZADO", 100}, {"OBS_CTR", "OBSERVAÇÃO", 160},
             {"CAIXA_EMISSAO_CTR", "CX", 30}, {"COD_EMP", "EMP", 30}}) {
        auto& c = DBGridARec->AddColumn(campo, titulo, largura);
        // The names are compared as std::string because campo is a const char*, where == would
        // compare addresses instead of text.
        if (std::string(campo) == "VALOR_CTR" || std::string(campo) == "DEVOLUCAO_CTR" ||
            std::string(campo) == "ACRESCIMO" || std::string(campo) == "TOTAL")
            c.displayFormat = kMoeda;
        // Days late, as the statement prints them: none before the due date.
        if (std::string(campo) == "DIAS") c.displayFormat = "0;'0';0";
    }
    DBGridARec->ApplyColumns();
    Imagens.AddBadge(ui::RGB(0, 90, 160), ui::clWhite, "B");
    DBGridARec->SetImages(&Imagens);
    // MARCA_BOLETO is drawn from another field, COD_BOLETO: a null or zero code leaves the cell
    // empty, while a code such as 152 gets the badge. The null test comes first so that AsInteger
    // is not asked of a null field.
    DBGridARec->OnCellPictures = [](platform::db::DataSet& d, const ui::Column& c) {
        std::vector<ui::DBGrid::CellPicture> r;
        if (c.fieldName == "MARCA_BOLETO") {
            const auto& b = d.FieldByName("COD_BOLETO");
            if (!b.IsNull() && b.AsInteger() > 0) r.push_back({0, 14, 1});
        }
        return r;
    };
    DBGridRec = grade(TabRecebidas, "DBGridRec", recebidas_);
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"COD_CTR", "COD.", 56}, {"DOCUMENTO_NF", "DOCUMENTO", 90}, {"QTD_PARC", "PAR", 40},
             {"SEQUENCIA_CTR", "SEQ.", 34}, {"DESCRICAO", "TIPO", 100}, {"NOME_TPV", "TIPO VENDA", 90},
             {"DATA_CTR", "EMISSÃO", 84}, {"VENCTO_CTR", "VENCTO", 84}, {"DTPAGTO_CTR", "PAGTO.", 84},
             {"VALOR_CTR", "VALOR", 80}, {"DEVOLUCAO_CTR", "DEVOL.", 64}, {"ACRESCIMO_CTR", "ACRÉSCIMO", 72},
             {"ACRESCIMO_RECEBIDO_CTR", "ACRÉSC.REC.", 76}, {"DESCONTO_CONCEDIDO_CTR", "DESC.CONC.", 76},
             {"VLRPAGO_CTR", "VLR. PAGO", 80}, {"DESC_PESSOA_AUTORIZADA", "AUTORIZADO", 100},
             {"OBS_CTR", "OBSERVAÇÃO", 160}, {"COD_VENDA", "VENDA", 56}, {"COD_CAI", "CX", 30},
             {"CAIXA_EMISSAO_CTR", "CX EMISSÃO", 70}, {"COD_EMP", "EMP", 30}}) {
        auto& c = DBGridRec->AddColumn(campo, titulo, largura);
        // rfind with position 0 matches at the very start only, so one test covers both
        // ACRESCIMO_CTR and ACRESCIMO_RECEBIDO_CTR. A new column whose name starts with ACRESCIMO
        // would get the money format too.
        const std::string n = campo;
        if (n == "VALOR_CTR" || n == "DEVOLUCAO_CTR" || n.rfind("ACRESCIMO", 0) == 0 || n == "DESCONTO_CONCEDIDO_CTR" ||
            n == "VLRPAGO_CTR")
            c.displayFormat = kMoeda;
    }
    DBGridRec->ApplyColumns();
    DBGridBoletos = grade(TabBoletos, "DBGridBoletos", boletos_);
    DBGridBoletos->SetMultiSelect(true);
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"COD_CEDENTE", " Cedente", 56}, {"SACADO_NOME", "Cedente", 160}, {"COD_CTR", "C. Receber", 70},
             {"DATA_DOCUMENTO", " Data Doc.", 84}, {"VENCIMENTO", " Vencimento", 84}, {"NOSSO_NUMERO", "Nosso Número", 100},
             {"VALOR_DOCUMENTO", "Valor", 80}, {"STATUS", "Status", 50}, {"PAGAMENTO", "Pagamento", 150},
             {"DATA_PAGAMENTO", "Pago em", 84}, {"OCORRENCIA", "Ocorrência", 200},
             {"REMESSA", "Remessa", 60}}) {
        auto& c = DBGridBoletos->AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR_DOCUMENTO") c.displayFormat = kMoeda;
    }
    DBGridBoletos->ApplyColumns();

    // ---- totals and actions of the credit tab ----
    int y = 372;
    // Rows are 20 apart from y: linha 3 lands at 372 + 60 = 432, with the value 110 to the right
    // of its label. y is captured by reference and moves to 342 for the cheque tab further down,
    // so calls for this tab must stay above that change.
    auto total = [&](const char* rotulo, const char* nome, int x, int linha) {
        auto* l = CriaRotulo(this, TabCrediario, rotulo, x, y + linha * 20, 110);
        (void)l;
        return Valor(this, TabCrediario, nome, x + 110, y + linha * 20);
    };
    LblValorBruto = total("Total Bruto:", "LblValorBruto", 8, 0);
    LblValorAcrescimo = total("Acréscimo:", "LblValorAcrescimo", 8, 1);
    LblValorDesconto = total("Desconto:", "LblValorDesconto", 8, 2);
    LblValorDevolucao = total("Devolução:", "LblValorDevolucao", 8, 3);
    LblTotalLiquido = CriaRotulo(this, TabCrediario, "Total a Receber:", 8, y + 80, 110);
    LblTotalLiquido->SetName("LblTotalLiquido");
    LblValorLiquido = Valor(this, TabCrediario, "LblValorLiquido", 118, y + 80);
    LblLimite = total("Limite Crédito:", "LblLimite", 250, 0);
    LblSaldoDevedor = total("Saldo Devedor:", "LblSaldoDevedor", 250, 1);
    LblSaldoAtual = total("Saldo Atual:", "LblSaldoAtual", 250, 2);
    LblTotalAtrasado = total("Total Atrasado:", "LblTotalAtrasado", 250, 3);

    int bx = 500, by = y;
    // Places buttons from left to right and wraps after the one that pushes bx past 900. At the
    // default width they fall at 500, 622, 744 and 866; the fourth leaves bx at 988, so the fifth
    // starts at 500, 30 lower. The order of the calls is therefore the order on screen.
    auto acao = [&](const char* nome, const char* texto, int w = 118) {
        auto* b = Botao(this, TabCrediario, nome, texto, bx, by, w);
        bx += w + 4;
        if (bx > 900) {
            bx = 500;
            by += 30;
        }
        return b;
    };
    EmSerie<ui::Button>(acao, {{&BtnSel, "BtnSel", "Se&lecionar"}, {&BtnRec, "BtnRec", "&Receber "},
                               {&BtnDev, "BtnDev", "&Devolução"}, {&BtnExt, "BtnExt", "&Extrato"},
                               {&BtnRecibo, "BtnRecibo", "Rec.&Pagto."}, {&BtnItens, "BtnItens", "&Itens"},
                               {&BtnDadosVendas, "BtnDadosVendas", "&Dados Venda"}, {&BtnFicha, "BtnFicha", "&Ficha"},
                               {&BtnLancar, "BtnLancar", "&Lançar"}, {&BtnObs, "BtnObs", "O&bservação"},
                               {&btnBoletos, "btnBoletos", "Gerar Boletos"},
                               {&btnImprime, "btnImprime", "Imprimir Boletos"},
                               {&btnExcluiBoleto, "btnExcluiBoleto", "Excluir Boleto"}});
    // Follows the thirteenth button, alone on the fourth row until now, so it lands at 622; its
    // width of 180 puts BtnSair at 806 on the same row.
    BtnAlterarSituacao = acao("BtnAlterarSituacao", "&Alterar Situação Cliente", 180);
    BtnSair = acao("BtnSair", "&Sair");

    // Lies over the credit tab and stays hidden until BtnObsClick shows it. Gravar, Cancelar and
    // Esc hide it again.
    PanelObs = Cria<ui::Panel>(this, TabCrediario, "PanelObs", 200, 120, 560, 90);
    CriaRotulo(this, PanelObs, "Observação", 10, 8);
    EdtObs = Cria<common::TEdit>(this, PanelObs, "EdtObs", 10, 26, 540);
    EdtObs->SetCharCase(ui::CharCase::UpperCase);
    EdtObs->SetMaxLength(60);
    Button1 = Botao(this, PanelObs, "Button1", "&Gravar", 360, 56, 90);
    Button2 = Botao(this, PanelObs, "Button2", "&Cancelar", 460, 56, 90);
    PanelObs->SetVisible(false);

    // ---- the cheque tab ----
    PageCheque = Cria<ui::PageControl>(this, TabCheque, "PageCheque", 4, 4, 986, 330);
    // These pages stay empty: one grid, placed on TabCheque itself, serves them all. The position
    // of a title is what selects the cheques, as index + 1 is the option given to BuscaCheques, so
    // reordering the titles changes what each tab lists.
    for (const char* t : {"A Depositar", "Depositados 1º", "Depositados 2º", "Pagos Carteira", "Devolvidos 1ª Dev.",
                          "Devolvidos 2ª Dev.", "Todos"})
        pagina(*PageCheque, "", t);
    DBGridCheque = Cria<ui::DBGrid>(this, TabCheque, "DBGridCheque", 6, 34, 980, 298);
    {
        auto* s = new ui::DataSource(this);
        s->SetDataSet(&cheques_);
        DBGridCheque->SetDataSource(s);
        for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CODCHE", "COD."}, {"VALOR", "VALOR"}, {"EMISSAO", "EMISÃO"}, {"VENCTO", "VENCTO"},
                 {"PRIDEP", "1º DEP."}, {"PRIDEV", "1ª DEV."}, {"SEGDEP", "2º DEP."}, {"SEGDEV", "2ª DEV."},
                 {"PAGTO", "PAGTO"}, {"BANCO", "BANCO"}, {"AGENCIA", "AGENCIA"}, {"CONTA", "CONTA"},
                 {"NUMERO", "NUMERO"}, {"EMPRESA", "EMP"}, {"CODVENDA", "VENDA"}, {"NOME_CLIENTE", "CLIENTE"},
                 {"NOME_EMITENTE", "EMITENTE"}, {"OBS", "OBS"}}) {
            auto& c = DBGridCheque->AddColumn(campo, titulo, 70);
            if (std::string(campo) == "VALOR") c.displayFormat = kMoeda;
        }
        DBGridCheque->ApplyColumns();
    }
    y = 342;
    // Same scheme as the credit tab's totals, measured from the new y of 342 and with the value
    // 150 to the right of its label.
    auto cheque = [&](const char* rotulo, const char* nome, int x, int linha) {
        CriaRotulo(this, TabCheque, rotulo, x, y + linha * 20, 150);
        return Valor(this, TabCheque, nome, x + 150, y + linha * 20);
    };
    LblAbertos = cheque("A Depositar 1º Dep.:", "LblAbertos", 8, 0);
    LblDepPri = cheque("Ch.depositados 1º Dep:", "LblDepPri", 8, 1);
    LblDepSeg = cheque("Ch.depositados 2º Dep:", "LblDepSeg", 8, 2);
    LblPagos = cheque("Ch. Pagos em Carteira:", "LblPagos", 8, 3);
    LblDevPri = cheque("Ch.Devolvidos 1ª Dev:", "LblDevPri", 300, 0);
    LblDevSeg = cheque("Ch.Devolvidos 2ª Dev:", "LblDevSeg", 300, 1);
    LblQtdCheques = cheque("Quant.Cheques:", "LblQtdCheques", 300, 2);
    LblChLimite = cheque("Limite Crédito:", "LblChLimite", 600, 0);
    LblChSaldoDevedor = cheque("Saldo Devedor:", "LblChSaldoDevedor", 600, 1);
    LblChSaldoAtual = cheque("Saldo Atual:", "LblChSaldoAtual", 600, 2);
    LblSituacaoCheque = Cria<ui::Label>(this, TabCheque, "LblSituacaoCheque", 600, y + 66, 200, 18);
    LblSituacaoCheque->SetCaption("");
    BtnFichaCheque = Botao(this, TabCheque, "BtnFichaCheque", "Ficha", 8, y + 96, 100);
    BtnLancarCheque = Botao(this, TabCheque, "BtnLancarCheque", "Lançar", 116, y + 96, 100);

    // ---- the customer code: its look-up, the lookup hook ----
    common::DefinicaoCampoCodigo d;
    d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        // Put back to today before the customer is read, so it is reset even when the code turns
        // out not to exist. With totals worked out for a date ten days ahead, leaving the same
        // code restores today, the text no longer equals dataBuscada_ and aoAchar searches again.
        EdtDataJuros->SetText(DataTexto(platform::sys::Date()));
        auto c = servico_.Cliente(platform::sys::StrToInt(codigo));
        if (!c) return std::nullopt;
        // Kept whole, since the found code carries just the text to show. aoAchar reads it next,
        // and the searches take the credit and cheque limits from it later.
        cliente_ = *c;
        return common::CodigoAchado{codigo, c->nome + " - " + c->tipoCredito, {}};
    };
    d.mensagem = "Cliente não Cadastrado";
    d.mensagemErro = "Erro ao buscar o cliente";
    d.consulta = "FrmConsCli";
    d.tag = 7;
    // The customer lookup belongs to the customer module: the program hands it in.
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.verificaAposConsulta = true;
    d.focoAposConsulta = EdtCodCli;
    // Focus already on a mode button or on Sair means the code was left to change mode or to
    // close, when a complaint about the customer would be in the way.
    d.semVerificar = [this] { return RdgCliente->Focused() || RdgDocumento->Focused() || BtnSair->Focused(); };
    d.aoAchar = [this](const common::CodigoAchado&) {
        ClienteAchado(cliente_);
        // Leaving the code unchanged searches nothing (the Boletos tab keeps the focus on the
        // code, and a search on every click into the grid reloaded it under the mouse), unless
        // the interest date it put back to today is not the one the totals were worked out for.
        if (Trim(EdtCodCli->Text()) == clienteBuscado_ && EdtDataJuros->Text() == dataBuscada_) return;
        Busca();
    };
    // Forgetting clienteBuscado_ makes the next customer found be searched even if it is the same
    // one. With the code box empty Busca is not called, as it would do no more than warn that a
    // code is needed.
    d.aoLimpar = [this] {
        clienteBuscado_.clear();
        ClienteLimpo();
        if (!Trim(EdtCodCli->Text()).empty()) Busca();
    };
    // Must exist before the handlers below can run, as they call campoCliente_ with no null test.
    // It works on references to the two edits, and the definition is moved into it, so nothing may
    // change the definition after this line.
    campoCliente_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);

    // ---- events ----
    BtnOk->OnClick = [this](ui::Component&) {
        // Busca reads whichever list the active tab stands for, so the tab has to be set first for
        // OK to mean the open list.
        PageCredito->SetActivePage(TabAReceber);
        Busca();
    };
    form_ui::Cliques(this, {{BtnSair, &TFrmContasRecRec::Close}, {BtnSel, &TFrmContasRecRec::BtnSelClick},
                            {BtnRec, &TFrmContasRecRec::BtnRecClick}, {BtnObs, &TFrmContasRecRec::BtnObsClick},
                            {Button1, &TFrmContasRecRec::GravaObservacao}});
    Button2->OnClick = [this](ui::Component&) {
        PanelObs->SetVisible(false);
        if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
    };
    form_ui::Cliques(this, {{BtnAlterarSituacao, &TFrmContasRecRec::BtnAlterarSituacaoClick},
                            {BtnLancar, &TFrmContasRecRec::BtnLancarClick}});
    // Shared by the credit and the cheque tab. Without a hook or with no positive code the click
    // does nothing.
    auto ficha = [this](ui::Component&) {
        if (Ganchos().fichaCliente && campoCliente_->Inteiro() > 0) Ganchos().fichaCliente(campoCliente_->Inteiro());
    };
    BtnFicha->OnClick = ficha;
    BtnFichaCheque->OnClick = ficha;
    BtnLancarCheque->OnClick = [](ui::Component&) {
        if (Ganchos().lancaCheque) Ganchos().lancaCheque();
    };
    form_ui::Cliques(this, {{BtnDev, &TFrmContasRecRec::BtnDevClick}, {btnBoletos, &TFrmContasRecRec::GeraBoletos},
                            {btnExcluiBoleto, &TFrmContasRecRec::ExcluiBoletos},
                            {btnImprime, &TFrmContasRecRec::ImprimeBoletos},
                            {BtnRecibo, &TFrmContasRecRec::BtnReciboClick}, {BtnExt, &TFrmContasRecRec::BtnExtClick}});
    // Gives the sale of the current row, or nullopt when the list is closed, empty or the row has
    // no sale. The order of the tests matters: a field is read once a row is known to exist. Any
    // tab other than A Receber falls to the received list, which is why BtnDadosVendas turns the
    // Boletos tab away beforehand. The casts are needed because the two lists have different
    // types.
    auto vendaDaLinha = [this]() -> std::optional<int> {
        platform::db::DataSet& ds = PageCredito->ActivePage() == TabAReceber
                                        ? static_cast<platform::db::DataSet&>(aReceber_)
                                        : static_cast<platform::db::DataSet&>(recebidas_);
        if (!ds.Active() || ds.IsEmpty() || ds.FieldByName("COD_VENDA").IsNull()) return std::nullopt;
        return ds.FieldByName("COD_VENDA").AsInteger();
    };
    BtnDadosVendas->OnClick = [this, vendaDaLinha](ui::Component&) {
        if (PageCredito->ActivePage() == TabBoletos) return;
        const auto venda = vendaDaLinha();
        if (!venda) return Aviso("Parcela sem referência de venda");
        TFrmDadosVenda d(this, db_, *venda);
        d.SetTag(PageCredito->ActivePage() == TabAReceber ? 0 : 1);
        d.ShowModal();
    };
    BtnItens->OnClick = [this, vendaDaLinha](ui::Component&) {
        // A row without a sale still opens this dialog, with sale 0, whereas BtnDadosVendas stops
        // with a warning. The tag set next tells the dialog which list it came from: 0 for open, 3
        // for received.
        TFrmContasRecItens i(this, db_, codEmp_, vendaDaLinha().value_or(0));
        i.SetTag(PageCredito->ActivePage() == TabAReceber ? 0 : 3);
        i.ShowModal();
    };
    RdgCliente->OnClick = [this](ui::Component&) { TrocaModo(false); };
    RdgDocumento->OnClick = [this](ui::Component&) { TrocaModo(true); };
    // Leaving the box searches, unless the focus went to Sair or to the customer mode, where the
    // document is being abandoned.
    EdtDocumento->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !RdgCliente->Focused()) Busca();
    };
    EdtDataJuros->OnExit = [this](ui::Component&) { DataJurosExit(); };
    PageCredito->OnChange = [this](ui::Component&) { Busca(); };
    PageControl1->OnChange = [this](ui::Component&) {
        if (PageControl1->ActivePage() == TabCheque) CarregaCheques();
        else Busca();
    };
    PageCheque->OnChange = [this](ui::Component&) {
        if (campoCliente_->Inteiro() <= 0) return;
        try {
            // The tab index counts from 0 and the option from 1: "Pagos Carteira", at index 3,
            // asks for option 4. The totals above the grid do not depend on the tab and are left
            // alone.
            servico_.BuscaCheques(cheques_, campoCliente_->Inteiro(), Empresa(), PageCheque->ActivePageIndex() + 1);
        } catch (const std::exception& e) {
            Erro(e.what());
        }
    };
    // The order of the branches is the rule: the customer code has first claim on a key, then F2
    // in a grid goes back to the code, and Esc closes the observation panel if it is open and the
    // form only otherwise. Setting key to 0 keeps the focused control from acting on the same key
    // again.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (campoCliente_->UsaTecla(key)) return;
        if (key == ui::VK_F2 && (DBGridARec->Focused() || DBGridRec->Focused() || DBGridBoletos->Focused() ||
                                 DBGridCheque->Focused())) {
            key = 0;
            if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        } else if (key == ui::VK_ESCAPE) {
            key = 0;
            if (PanelObs->Visible()) {
                PanelObs->SetVisible(false);
                if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
            } else {
                Close();
            }
        } else if (key == ui::VK_RETURN && ActiveControl() && !dynamic_cast<ui::Button*>(ActiveControl()) &&
                   !dynamic_cast<ui::DBGrid*>(ActiveControl())) {
            // Every field moves on (the dates and boxes too); a button takes Enter as its click.
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        common::DefinicaoConsulta d;
        d.nome = "FrmContasRecRec";
        // Stores the search mode (1 document, 0 customer) that FormShow reads back the next time
        // the screen opens.
        common::GravaTipoConsulta(d, RdgDocumento->Checked() ? 1 : 0);
        // The totals stop before the list they belong to is closed, and the datasets close before
        // the commit, so no query is left open on a transaction that has ended. Closing aReceber_
        // also ends a list that was still being read in.
        soma_->Cancela();
        for (platform::db::DataSet* q : {static_cast<platform::db::DataSet*>(&aReceber_),
                                         static_cast<platform::db::DataSet*>(&recebidas_),
                                         static_cast<platform::db::DataSet*>(&boletos_),
                                         static_cast<platform::db::DataSet*>(&cheques_)})
            q->Close();
        if (tr_.InTransaction()) tr_.Commit();
        (void)a;  // whoever opened it frees it (the menu frees a screen it shows without blocking)
    };
    Criado();
}

// The page handlers go first, so that a page change during teardown cannot start a search on
// members being destroyed. campoCliente_ goes while the edits it refers to still exist. Totals and
// datasets are closed here as well because the form may be freed without OnClose having run.
TFrmContasRecRec::~TFrmContasRecRec() {
    PageControl1->OnChange = nullptr;
    PageCredito->OnChange = nullptr;
    PageCheque->OnChange = nullptr;
    campoCliente_.reset();
    soma_->Cancela();
    aReceber_.Close();
    recebidas_.Close();
    boletos_.Close();
    cheques_.Close();
}

// The company filter of the searches: empty while "Todas as Empresas" is ticked, as FormShow
// leaves it, and the service then goes by the user's companies.
std::optional<int> TFrmContasRecRec::Empresa() const {
    if (CheckEmp->Checked()) return std::nullopt;
    return codEmp_;
}

// Text that LeData cannot read counts as today, so callers always get a date and have no error to
// handle.
TDateTime TFrmContasRecRec::Data(const common::TMaskEdit& e) const {
    return LeData(e.Text()).value_or(platform::sys::Date());
}

void TFrmContasRecRec::Habilita(std::initializer_list<ui::Control*> cs, bool on) {
    for (auto* c : cs) c->SetEnabled(on);
}

// Puts the whole screen back to its starting state, which matters when the same form is shown
// again. If the parameters cannot be read the error is shown and the screen still opens with
// parametros_ unchanged; on a first showing those are the defaults, with returns and receipts off.
void TFrmContasRecRec::FormShow() {
    try {
        parametros_ = servico_.Parametros();
    } catch (const std::exception& e) {
        Erro(e.what());
    }
    const std::string hoje = DataTexto(platform::sys::Date());
    EdtDataRecebidas->SetText(hoje);
    EdtDataJuros->SetText(hoje);
    EdtCodCli->Clear();
    EdtNomeCli->Clear();
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblSaldoAtual, LblTotalAtrasado, LblLimite})
        l->SetCaption("0,00");
    CheckEmp->SetChecked(true);
    LblSituacao->SetCaption("");
    Habilita({BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnRecibo, BtnFicha}, false);
    PageControl1->SetActivePage(TabCrediario);
    PageCredito->SetActivePage(TabAReceber);
    common::DefinicaoConsulta d;
    d.nome = "FrmContasRecRec";
    int modo = 0;
    // The remembered mode is a convenience: failing to read it falls back to the customer mode
    // without a message.
    try {
        modo = common::LeTipoConsulta(d);
    } catch (const std::exception&) {
        modo = 0;
    }
    TrocaModo(modo == 1);
    // An opener that sets Tag to 101 and codcod to a customer has that code verified at once, the
    // same way as one typed in. This comes last because the steps above clear the code box.
    if (Tag() == 101 && codcod > 0) {
        EdtCodCli->SetText(std::to_string(codcod));
        campoCliente_->Verifica();
    }
}

// clienteBuscado_ is cleared so that coming back to the same customer searches again instead of
// counting as unchanged. Both buttons are set explicitly, as FormShow calls this with no click
// behind it.
void TFrmContasRecRec::TrocaModo(bool documento) {
    clienteBuscado_.clear();
    RdgDocumento->SetChecked(documento);
    RdgCliente->SetChecked(!documento);
    EdtDocumento->SetVisible(documento);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodCli, EdtNomeCli, BtnConsCli, LblNomeCli})
        c->SetVisible(!documento);
    LblCodCli->SetCaption(documento ? "Documento" : "Cód.Cliente");
    if (documento) {
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
        if (EdtDocumento->CanFocus()) EdtDocumento->SetFocus();
    } else if (EdtCodCli->CanFocus()) {
        EdtCodCli->SetFocus();
    }
}

// bloqueado_ decides who owns LblSituacao. For a blocked customer the red text set here stays
// through the open search; otherwise the label is emptied and BuscaAReceber fills it from the
// first row.
void TFrmContasRecRec::ClienteAchado(const ClienteRecebimento& c) {
    BtnFicha->SetEnabled(true);
    LblLimite->SetCaption(Dinheiro(c.limite));
    LblChLimite->SetCaption(Dinheiro(c.limiteCheque));
    bloqueado_ = c.bloqueado;
    if (bloqueado_) {
        LblSituacao->SetCaption("BLOQUEADO");
        Fonte(*LblSituacao, ui::clRed);
    } else {
        LblSituacao->SetCaption("");
    }
}

// Resetting cliente_ also zeroes both limits, so a later search cannot work out a balance from the
// previous customer's credit.
void TFrmContasRecRec::ClienteLimpo() {
    BtnFicha->SetEnabled(false);
    cliente_ = {};
    bloqueado_ = false;
    LblSituacao->SetCaption("");
    LblLimite->SetCaption("0,00");
}

// Today itself is accepted and anything earlier is refused, with the focus sent back to the box:
// on the 10th, the 9th is refused and the 10th passes. Unreadable text passes too, because Data
// takes it as today.
bool TFrmContasRecRec::DataJurosExit() {
    if (Data(*EdtDataJuros) >= platform::sys::Date()) return true;
    Aviso("A data referência para juros não pode ser menor que hoje");
    if (EdtDataJuros->CanFocus()) EdtDataJuros->SetFocus();
    return false;
}

// The single entry for searches. Document mode is decided first and ignores the active tab; in
// customer mode an empty code stops with a warning before anything is read. Failures of the three
// customer reads are shown here, so those methods may throw.
void TFrmContasRecRec::Busca() {
    if (RdgDocumento->Checked()) return BuscaPorDocumento();
    if (Trim(EdtCodCli->Text()).empty()) {
        Aviso("Digite o Código do Cliente");
        if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        return;
    }
    // Noted before the read: together they are what aoAchar compares to tell whether leaving the
    // code calls for a new search.
    clienteBuscado_ = Trim(EdtCodCli->Text());
    dataBuscada_ = EdtDataJuros->Text();
    try {
        if (PageCredito->ActivePage() == TabRecebidas) BuscaRecebidas();
        else if (PageCredito->ActivePage() == TabBoletos) BuscaBoletos();
        else BuscaAReceber();
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

// Starts the open list for both search modes. `pronto` runs once totais_ is filled: before this
// method returns if the list came in whole, otherwise later on. It must therefore hold nothing
// that dies with the caller's frame. Cancelling first keeps a previous search's callback from
// writing its figures over the new ones.
void TFrmContasRecRec::Preenche(const FiltroAReceber& f, Currency limite, std::function<void()> pronto) {
    soma_->Cancela();
    // As the whole read did: the other lists' transaction ends here (their
    // own searches start it again).
    if (tr_.InTransaction()) tr_.Commit();
    // Building the LeituraAReceber already defines the list and starts filling it, so the first
    // rows can be used when this returns. If that throws, Inicia is not reached and the error goes
    // to the caller. listaMantida_ carries the prepared statements from one search to the next.
    soma_->Inicia(std::make_unique<LeituraAReceber>(db_, aReceber_, f, limite, platform::sys::Date(), &listaMantida_),
                  [this, pronto = std::move(pronto)](const TotaisAReceber& t) {
                      totais_ = t;
                      pronto();
                  });
    // A first page that held every row has its totals at once.
    if (!aReceber_.Filling()) return static_cast<void>(soma_->Termina());
    // Reached only while rows are still coming; `pronto` later replaces the dots. Had this run
    // after Termina, it would have wiped out the final figures. LblLimite is not among them
    // because it comes from the customer and not from the rows.
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblSaldoAtual, LblTotalAtrasado})
        l->SetCaption("...");
}

void TFrmContasRecRec::MostraTotaisAReceber() {
    LblValorBruto->SetCaption(Dinheiro(totais_.bruto));
    LblValorAcrescimo->SetCaption(Dinheiro(totais_.acrescimo));
    // The open totals supply no discount, but the label may still hold the one of the received
    // list, so it is reset.
    LblValorDesconto->SetCaption("0,00");
    LblValorDevolucao->SetCaption(Dinheiro(totais_.devolucao));
    LblValorLiquido->SetCaption(Dinheiro(totais_.liquido));
}

// Adds the figures that make sense for one customer alone. The current balance was worked out with
// the limit given to Preenche, which is why the document search, giving none, stops at
// MostraTotaisAReceber.
void TFrmContasRecRec::MostraTotaisDoCliente() {
    MostraTotaisAReceber();
    LblSaldoDevedor->SetCaption(Dinheiro(totais_.liquido));
    LblSaldoAtual->SetCaption(Dinheiro(totais_.saldoAtual));
    LblTotalAtrasado->SetCaption(Dinheiro(totais_.atrasado));
}

void TFrmContasRecRec::BuscaAReceber() {
    FiltroAReceber f;
    f.codCli = campoCliente_->Inteiro();
    f.codEmp = Empresa();
    f.codUsu = servico_.Usuario();
    f.calculaJuros = calculaJuros_ = !chkCalcJuros->Checked();
    f.dataJuros = Data(*EdtDataJuros);
    // Builds the list anew at each call and captures nothing but the form, so the callback can
    // keep a copy and use it after this method has returned.
    auto acoes = [this] {
        return std::vector<ui::Control*>{BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnObs, BtnDadosVendas};
    };
    Preenche(f, cliente_.limite, [this, acoes] {
        MostraTotaisDoCliente();
        // Read after the first page: the actions follow the figures, as when they came with it.
        const bool tem = totais_.bruto > Currency();
        for (auto* c : acoes()) c->SetEnabled(tem);
        // Focus leaves the grid only if it is there, so someone who has moved to another field
        // meanwhile is not pulled away.
        if (!tem && DBGridARec->Focused() && EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
    });
    // The list is ordered by due date, so its first row is the oldest open instalment and settles
    // the customer's situation; an empty list passes none. A blocked customer is skipped to keep
    // "BLOQUEADO" on the label.
    if (!bloqueado_) {
        // From the first row, read with the first page.
        std::optional<PrimeiraParcela> primeira;
        if (!aReceber_.IsEmpty())
            primeira = PrimeiraParcela{aReceber_.FieldByName("DIAS").AsInteger(), aReceber_.FieldByName("VENCTO_CTR").AsDateTime()};
        LblSituacao->SetCaption(SituacaoCliente(primeira, platform::sys::Date(), parametros_.diasNegativacao));
        Fonte(*LblSituacao, ui::clBlack);
    }
    LblTotalLiquido->SetCaption("Total a Receber:");
    // Returns to the row whose observation was being edited, found by code and sequence because
    // its position may have changed. The walk reads in further rows as it goes; if the instalment
    // is no longer listed it ends at Eof and the first row is taken.
    if (lembrada_) {
        for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next())
            if (aReceber_.FieldByName("COD_CTR").AsInteger() == lembrada_->first &&
                aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger() == lembrada_->second)
                break;
        if (aReceber_.Eof()) aReceber_.First();
    }
    // The receipt belongs to the received list and boleto printing to the Boletos tab; either may
    // have been left on by a search made there.
    BtnRecibo->SetEnabled(false);
    btnImprime->SetVisible(false);
    // While the totals are read, a list with rows offers its actions (each finishes the totals first).
    const bool tem = soma_->Pendente() ? !aReceber_.IsEmpty() : totais_.bruto > Currency();
    // Provisional while the totals are pending: rows of 50,00 and -50,00 turn the buttons on
    // because the list is not empty, and the callback turns them off when the gross comes to 0,00.
    // With the totals already in, this repeats what the callback has just set.
    for (auto* c : acoes()) c->SetEnabled(tem);
    ui::Control* foco = tem ? static_cast<ui::Control*>(DBGridARec) : EdtCodCli;
    if (foco->CanFocus()) foco->SetFocus();
}

// Busca calls this outside its own try, so failures are caught here, and a failed read returns
// before the labels and buttons below are touched. The search always shows the open list,
// whichever tab was active.
void TFrmContasRecRec::BuscaPorDocumento() {
    FiltroAReceber f;
    f.documento = Trim(EdtDocumento->Text());
    f.codEmp = Empresa();
    f.codUsu = servico_.Usuario();
    f.calculaJuros = calculaJuros_;
    f.dataJuros = Data(*EdtDataJuros);
    PageCredito->SetActivePage(TabAReceber);
    auto acoes = [this] { return std::vector<ui::Control*>{BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnDadosVendas}; };
    try {
        Preenche(f, Currency(), [this, acoes] {
            MostraTotaisAReceber();
            const bool tem = totais_.bruto > Currency();
            for (auto* c : acoes()) c->SetEnabled(tem);
        });
    } catch (const std::exception& e) {
        return Erro(e.what());
    }
    // Has to come after Preenche, which may have put "..." in these labels: the document callback
    // fills the five totals alone, so the dots would stay. The figures belong to one customer, and
    // a document names none.
    for (auto* l : {LblTotalAtrasado, LblLimite, LblSaldoDevedor, LblSaldoAtual}) l->SetCaption("0,00");
    const bool tem = soma_->Pendente() ? !aReceber_.IsEmpty() : totais_.bruto > Currency();
    for (auto* c : acoes()) c->SetEnabled(tem);
    if (tem && DBGridARec->CanFocus()) DBGridARec->SetFocus();
}

// Without the cancel, open totals still being read would later land in these same labels. An
// exception goes up to Busca, which shows it.
void TFrmContasRecRec::BuscaRecebidas() {
    soma_->Cancela();  // the labels are the received list's now
    servico_.BuscaRecebidas(recebidas_, campoCliente_->Inteiro(), Data(*EdtDataRecebidas), Empresa());
    const TotaisRecebidas t = Recebimento::SomaRecebidas(recebidas_);
    LblValorBruto->SetCaption(Dinheiro(t.bruto));
    LblValorAcrescimo->SetCaption(Dinheiro(t.acrescimo));
    LblValorDesconto->SetCaption(Dinheiro(t.desconto));
    LblValorDevolucao->SetCaption(Dinheiro(t.devolucao));
    LblValorLiquido->SetCaption(Dinheiro(t.recebido));
    LblTotalLiquido->SetCaption("Total Recebido:");
    // These actions are for open instalments and are off whatever was found. Items, receipt and
    // sale data follow the gross total, so a list that adds up to 0,00 offers none of them.
    Habilita({BtnSel, BtnRec, btnBoletos, BtnDev, BtnExt, BtnObs}, false);
    btnImprime->SetVisible(false);
    const bool tem = t.bruto > Currency();
    Habilita({BtnItens, BtnRecibo, BtnDadosVendas}, tem);
    if (!tem && EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

void TFrmContasRecRec::BuscaBoletos() {
    soma_->Cancela();
    servico_.BuscaBoletos(boletos_, campoCliente_->Inteiro(), Empresa());
    // The tab shows no totals.
    LblSituacao->SetCaption("");
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblTotalAtrasado})
        l->SetCaption("0,00");
    // With the debt shown as 0,00 the balance left is the whole limit: a limit of 1.000,00 shows
    // 1.000,00.
    LblSaldoAtual->SetCaption(Dinheiro(cliente_.limite));
    LblTotalLiquido->SetCaption("Total a Receber:");
    Habilita({BtnRecibo, BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnObs, BtnDadosVendas, BtnLancar}, false);
    btnImprime->SetVisible(true);
    if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

// Does nothing in document mode, as cheques are read by customer. Totals and list are separate
// steps: if the totals fail, a fixed message is shown and the list is not read.
void TFrmContasRecRec::CarregaCheques() {
    if (RdgDocumento->Checked()) return;
    if (Trim(EdtCodCli->Text()).empty()) {
        Aviso("Digite o código do cliente");
        if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        return;
    }
    try {
        const TotaisCheques t = servico_.TotaisDeCheques(campoCliente_->Inteiro(), Empresa());
        LblAbertos->SetCaption(Dinheiro(t.abertos));
        LblDepPri->SetCaption(Dinheiro(t.depositadosPri));
        LblDepSeg->SetCaption(Dinheiro(t.depositadosSeg));
        LblPagos->SetCaption(Dinheiro(t.pagos));
        LblDevPri->SetCaption(Dinheiro(t.devolvidosPri));
        LblDevSeg->SetCaption(Dinheiro(t.devolvidosSeg));
        LblQtdCheques->SetCaption(std::to_string(t.quantidade));
        LblChSaldoDevedor->SetCaption(Dinheiro(t.SaldoDevedor()));
        // Open cheques and those returned once or twice count against the limit; deposited and
        // paid ones do not. With a limit of 1.000,00, 300,00 open and 200,00 returned once, 500,00
        // is owed and 500,00 is left. A balance of exactly zero already takes the yellow of an
        // exceeded limit.
        const Currency saldo = cliente_.limiteCheque - t.SaldoDevedor();
        LblChSaldoAtual->SetCaption(Dinheiro(saldo));
        Fonte(*LblChSaldoAtual, saldo > Currency() ? ui::clWhite : ui::clYellow);
        LblChLimite->SetCaption(Dinheiro(cliente_.limiteCheque));
        LblSituacaoCheque->SetCaption(t.Situacao());
        Fonte(*LblSituacaoCheque, ui::clNavy);
    } catch (const std::exception&) {
        return Erro("erro ao buscar os totais dos cheques");
    }
    // Index 0 stands for option 1, the one read next, so the tab and the grid agree again after a
    // visit to another cheque tab.
    PageCheque->SetActivePageIndex(0);
    try {
        servico_.BuscaCheques(cheques_, campoCliente_->Inteiro(), Empresa(), 1);
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

// Turns the grid's selection into settlement rows. Termina comes first because the selection is
// held as row positions, and a list only partly read could lack some of them. The result follows
// list order, not the order of the clicks, and the cursor is left at the end.
std::vector<LinhaRecebimento> TFrmContasRecRec::Selecionadas() {
    soma_->Termina();  // walks every row
    std::vector<LinhaRecebimento> v;
    if (!aReceber_.Active()) return v;
    const auto sel = DBGridARec->SelectedRows();
    const std::set<int> marcadas(sel.begin(), sel.end());
    // Counts from 0 as the grid does and must advance with every Next, chosen or not: with
    // positions 0 and 2 marked, the first and third rows are taken.
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i)) v.push_back(Recebimento::LinhaDe(aReceber_));
    return v;
}

// The search runs after a refusal as well as after a success, so the badges show what the database
// holds.
void TFrmContasRecRec::GeraBoletos() {
    const auto linhas = Selecionadas();
    if (linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    const auto r = servico_.GeraBoletos(linhas);
    if (!r.ok) common::MensagemDialogo(r.mensagem, "Emissão de boletos", "ERRO");
    Busca();
}

// Switches this instance to the variant without boletos: the tab and its three buttons go, and
// nfe_ sends BtnReciboClick straight to ReciboMatriz without the 40-column question.
void TFrmContasRecRec::VarianteNFe() {
    nfe_ = true;
    TabBoletos->SetTabVisible(false);
    for (auto* b : {btnBoletos, btnImprime, btnExcluiBoleto}) b->SetVisible(false);
}

void TFrmContasRecRec::ReciboMatriz() {
    finance::ReciboMatriz r;
    r.bobina = parametros_.tamanhoComprovante == "B";
    r.data = platform::sys::Date();
    r.cliente = EdtNomeCli->Text();
    r.linhasFinal = parametros_.linhasFinal;
    r.recebidas = LinhasRecebidas();
    try {
        if (parametros_.imprimePendentes) {
            // The pending instalments are read in a transaction of their own, which leaves tr_ and
            // the received list open on it undisturbed. The query is closed before the commit.
            platform::db::Transaction tr(db_);
            platform::db::Query q(db_, tr);
            BuscaParcelasPendentes(q, campoCliente_->Inteiro());
            r.pendentes = ParcelasPendentesDe(q);
            q.Close();
            tr.Commit();
        }
        const auto m = MontaReciboMatriz(r);
        // Stored before it is sent out, so the text is kept even if the output fails.
        reciboMatriz_ = m.Texto();
        SaidaMatriz(this, "Recibo", m);
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

// Picks one of three receipts: ReciboMatriz in the nfe_ variant, Recibo40 when 40 columns are
// accepted, and the report page otherwise. With receipts off in the parameters or no customer code
// it returns silently, which lets BtnRecClick call it too.
void TFrmContasRecRec::BtnReciboClick() {
    if (!parametros_.imprimeRecibo || Trim(EdtCodCli->Text()).empty()) return;
    if (!Pergunta("Confirma a Impressão do Recibo?")) return;
    if (nfe_) return ReciboMatriz();
    if (Pergunta("Imprimir em 40 colunas?")) return Recibo40();
    // RecNo counts from 1 and gives 0 when there is no row, while the receipt wants an index from
    // 0: record 3 becomes 2. Testing for 0 avoids subtracting from an unsigned zero, which would
    // wrap to a huge index. It is taken before LinhasRecebidas reads the list.
    std::size_t atual = 0;
    if (recebidas_.Active()) {
        const std::size_t posicao = recebidas_.RecNo();
        atual = posicao > 0 ? posicao - 1 : 0;
    }
    const auto linhas = LinhasRecebidas();
    const auto recibo = MontaReciboPagina(linhas, codigosBaixa_, atual);
    // The codes of a settlement go into one page receipt; cleared here, they cannot steer a later
    // one asked for from the list.
    codigosBaixa_.clear();
    if (!recibo) return;
    try {
        auto r = platform::report::loadTemplate(recibo->modelo, "Arquivo " + recibo->modelo + " não encontrado");
        const auto [empresa, local] = servico_.EmpresaDoRecibo();
        r.setVariable("data_extenso", platform::sys::FormatDateTime("dddddd", platform::sys::Now()));
        r.setVariable("valor", recibo->valor);
        r.setVariable("valor_extenso", recibo->valorExtenso);
        r.setVariable("numero", recibo->numero);
        r.setVariable("recebido", EdtNomeCli->Text());
        r.setVariable("empresa", empresa);
        r.setVariable("local", local);
        platform::report::showPreview(platform::report::prepare(r));
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

void TFrmContasRecRec::ImprimeBoletos() {
    if (!boletos_.Active() || boletos_.IsEmpty() || boletos_.FieldByName("COD_CEDENTE").IsNull()) return;
    const auto sel = DBGridBoletos->SelectedRows();
    if (sel.empty()) {
        common::MensagemDialogo(kNenhumBoletoSelecionado, "Emissão Boletos", "INFO");
        return;
    }
    // The callback below holds this set by reference, so the hook must call it before returning
    // and must not keep it for later.
    const std::set<int> linhas(sel.begin(), sel.end());
    const int cedente = CedenteDosBoletos(boletos_, linhas);
    if (cedente == 0 || !Ganchos().imprimeBoletos) return;
    Ganchos().imprimeBoletos(cedente, [this, &linhas](boleto::TOrviBoleto& b) {
        // An empty text means the titles were filled in. Anything else is shown here and also
        // returned, so that the hook learns of the refusal.
        const std::string r = PreencheTitulos(boletos_, linhas, b);
        if (!r.empty()) common::MensagemDialogo(r, "Emissão Boletos", "ERRO");
        return r;
    });
}

// The rows are those marked in the open list, not in the Boletos grid. The service refuses all of
// them together, so after an error none has lost its boleto; the search follows in either case.
void TFrmContasRecRec::ExcluiBoletos() {
    const auto linhas = Selecionadas();
    if (linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    if (!Pergunta("Confirma a exclusão dos boletos das parcelas selecionadas?")) return;
    const auto r = servico_.ExcluiBoletos(linhas);
    if (!r.ok) Erro(r.mensagem);
    Busca();
}

// Finishing the totals may run the callback that turns this button off, so Enabled is tested again
// after it. The same pattern guards BtnRecClick.
void TFrmContasRecRec::BtnSelClick() {
    // Every row and the figures in before they are all selected; with none to receive the button was off.
    if (soma_->Termina() && !BtnSel->Enabled()) return;
    // ToggleRow flips the mark, so rows already selected are skipped; otherwise they would be
    // cleared.
    for (int i = 0; i < DBGridARec->RowCount(); ++i)
        if (!DBGridARec->RowSelected(i)) DBGridARec->ToggleRow(i);
    aReceber_.First();
}

void TFrmContasRecRec::BtnRecClick() {
    // The figures in first; with nothing to receive the button was off.
    if (soma_->Termina() && !BtnRec->Enabled()) return;
    const auto selecionadas = DBGridARec->SelectedRows();
    if (selecionadas.empty() || !aReceber_.Active()) return Aviso("Nenhuma parcela selecionada");
    const std::set<int> marcadas(selecionadas.begin(), selecionadas.end());
    PedidoBaixa p;
    // Summed over the chosen rows to refuse a negative whole: 100,00 with -150,00 gives -50,00 and
    // stops, while 100,00 with -100,00 gives zero and goes on.
    Currency bruto;
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i)) {
            p.linhas.push_back(Recebimento::LinhaDe(aReceber_));
            bruto += p.linhas.back().valores.valor;
        }
    if (p.linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    if (bruto < Currency()) return Aviso("Impossível receber valor negativo");
    // The codes are copied now because `p` is moved into the dialog next and its rows are gone
    // from here afterwards. BtnReciboClick uses them to make the receipt of this settlement.
    codigosBaixa_.clear();
    for (const auto& l : p.linhas) codigosBaixa_.push_back(l.codigo);
    {
        TFrmRecebimento r(this, servico_, std::move(p), parametros_);
        r.ShowModal();
    }
    // Refreshed whatever came of it: the lists show what the database holds.
    PageCredito->OnChange = nullptr;
    // OnChange is off during these switches so that the two explicit searches are the ones that
    // run. The received list comes last because the receipt offered below is made from it. The
    // handler put back afterwards must stay equal to the constructor's.
    PageCredito->SetActivePage(TabAReceber);
    Busca();
    PageCredito->SetActivePage(TabRecebidas);
    Busca();
    PageCredito->OnChange = [this](ui::Component&) { Busca(); };
    if (EdtCodCli->CanFocus()) {
        EdtCodCli->SetFocus();
        EdtCodCli->SelectAll();
    }
    // The receipt is offered when the dialog closes (the received list is open now).
    if (parametros_.imprimeRecibo && recebidas_.Active()) BtnReciboClick();
}

// lembrada_ serves twice: GravaObservacao takes the code to write from it, and the search that
// follows uses it to come back to this row. Storing it now keeps the target fixed while the panel
// is open.
void TFrmContasRecRec::BtnObsClick() {
    if (!aReceber_.Active() || aReceber_.IsEmpty()) return;
    lembrada_ = std::make_pair(aReceber_.FieldByName("COD_CTR").AsInteger(), aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger());
    EdtObs->SetText(Trim(aReceber_.FieldByName("OBS_CTR").AsString()));
    PanelObs->SetVisible(true);
    if (EdtObs->CanFocus()) EdtObs->SetFocus();
}

// Only the code goes to the service, so the text is written to all sequences of that code and not
// just to the row that was open. The panel closes and the list is searched again even after an
// error.
void TFrmContasRecRec::GravaObservacao() {
    if (lembrada_) {
        const auto r = servico_.GravaObservacao(lembrada_->first, EdtObs->Text());
        if (!r.ok) Erro(r.mensagem);
    }
    PanelObs->SetVisible(false);
    if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
    Busca();
}

void TFrmContasRecRec::BtnAlterarSituacaoClick() {
    // The prompt, the question and the change belong to the customer module.
    const int cod = campoCliente_->Inteiro();
    if (cod <= 0 || !Ganchos().alteraSituacao) return;
    const auto situacao = Ganchos().alteraSituacao(cod);
    if (!situacao) return;
    // Must be set before Busca: the open search leaves the label alone for a blocked customer and
    // writes the situation over it for any other. An empty answer from the hook has already
    // returned above, with nothing touched.
    bloqueado_ = *situacao == "S";
    LblSituacao->SetCaption(bloqueado_ ? "BLOQUEADO" : "");
    if (bloqueado_) Fonte(*LblSituacao, ui::clRed);
    Busca();
}

// Acts on the current row and not on the marked ones. The dialog receives the value and the return
// as listed, and it is destroyed before the search that shows the outcome.
void TFrmContasRecRec::BtnDevClick() {
    if (!parametros_.habilitarDevolucao) return Aviso("Não Habilitado");
    if (!aReceber_.Active() || aReceber_.IsEmpty()) return;
    {
        TFrmCTRDevolucao d(this, db_, aReceber_.FieldByName("COD_CTR").AsInteger(),
                           aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger(), aReceber_.FieldByName("VALOR_CTR").AsCurrency(),
                           aReceber_.FieldByName("DEVOLUCAO_CTR").AsCurrency());
        d.ShowModal();
    }
    Busca();
}

// Opens the hand entry as a modal dialog that lives for this call alone. No search follows, so a
// new instalment appears in the list from the next search on.
void TFrmContasRecRec::BtnLancarClick() {
    TFrmLancContasReceber f(this, db_, codEmp_, 0);
    f.SetTag(0);
    f.ShowModal();
}

}  // namespace backoffice::finance
