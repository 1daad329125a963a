/*
 * Builds the fiscal menu window and several of the forms its buttons open: sales of a period, the
 * PAF-ECF registers and the movement by register. The data module, the printer and the registers
 * module come from one shared environment object, so they have to be set there before the actions
 * that use them run. A click in the menu goes through Executa, which turns an exception into an
 * error dialog and leaves the menu open. The registers form and the movement form both end in
 * GeraRegistros, which configures the generator, reports its progress and hands back the name of
 * the file.
 */
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/controles.h"
#include "pos/forms/escala.h"

#include "pos/forms/formas_pagamento_forms.h"
#include "pos/forms/modulos.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/paf/configuracao.h"
#include "pos/paf/efd_periodo.h"
#include "pos/paf/menu_fiscal.h"
#include "pos/paf/vendas_periodo.h"

#include <common/dialog.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace pos {

using namespace controles;

// The object is created at the first call and lives until the program ends. Callers get a
// reference to the same instance, so what one sets through it the others see.
AmbienteMenuFiscal& MenuFiscal() {
    static AmbienteMenuFiscal a;
    return a;
}

namespace {

// The pointer is tested at each use, so a module that was not set surfaces as an exception whose
// text the forms can show, not as a null dereference.
ContextoJanelas& Dm() {
    if (!MenuFiscal().dm) throw std::logic_error("Menu Fiscal sem o módulo de dados");
    return *MenuFiscal().dm;
}
TFiscalECF& Ecf() {
    if (!MenuFiscal().ecf) throw std::logic_error("Menu Fiscal sem a impressora fiscal");
    return *MenuFiscal().ecf;
}
// No printer object and a printer object that reports no printer count as the same case. The null
// test has to come first, because the second half dereferences the pointer. Menu actions that ask
// this return without a message.
bool SemImpressora() { return !MenuFiscal().ecf || MenuFiscal().ecf->SemImpressora(); }

// The progress window of the long functions, shown while they run.
class Status {
public:
    explicit Status(const std::string& texto) {
        f_.pnl1->SetCaption(texto);
        f_.Show();
        f_.BringToFront();
        // The work that follows keeps the thread busy and does not return to the message loop, so
        // pending messages are handled here and in Passo. Without that the window would not be
        // painted with its new text.
        ui::Application::ProcessMessages();
    }
    void Passo(const std::string& texto) {
        f_.pnl1->SetCaption(texto);
        ui::Application::ProcessMessages();
    }
    // Closing in the destructor covers normal returns and exceptions alike. Where the object is
    // local to a try block, unwinding closes the window before the catch opens its error dialog.
    ~Status() { f_.Close(); }

private:
    TfrmStatusGerando f_;
};

// The registers file of one register, its progress in the status window and
// in `status` (the form's bar, when there is one); "" when not written.
std::string GeraRegistros(int caixa, sys::TDateTime inicio, sys::TDateTime fim, const std::string& parcial, int iTag,
                          const std::function<void(const std::string&)>& status) {
    if (!MenuFiscal().registros) throw std::logic_error("Registros do PAF-ECF sem o módulo de registros");
    ContextoJanelas& dm = Dm();
    TFiscalECF& ecf = Ecf();
    paf::TMovimentoPAF m(dm, *MenuFiscal().registros, ecf.ECF().AAC(), ecf.ECF().EAD());
    m.Identidade = paf::LeIdentidadePAF(dm.Pasta);
    Status s("Gerando Registros do PAF-ECF");
    // The callback holds the status window and the caller's function by reference. Both outlive
    // the GeraMovimento call below, during which progress is reported.
    m.Progresso = [&](const std::string& p) {
        s.Passo(p);
        // The caller may pass an empty function, and calling an empty std::function would throw.
        if (status) status(p);
    };
    return m.GeraMovimento(caixa, inicio, fim, parcial, iTag);
}

}  // namespace

// Gives a form two keys: Esc closes it and F10 opens the fiscal menu over it. Key preview lets the
// form see the key before the focused control does, and zeroing the key marks it as handled so
// that the control does not get it too. The assignment replaces an OnKeyDown handler set earlier.
// The form is captured by reference, which holds because the handler is stored in that same form.
void EscFechaF10MenuFiscal(ui::Form& f) {
    f.SetKeyPreview(true);
    f.OnKeyDown = [&f](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            f.Close();
        } else if (key == ui::VK_F10) {
            key = 0;
            MostraModal<TFrmMenuFiscal>();
        }
    };
}

TFrmMenuFiscal::TFrmMenuFiscal(ui::Component* owner) : TForm(owner) {
    SetName("FrmMenuFiscal");
    SetCaption("Menu Fiscal");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    // Has to equal the number of botao calls below, since both heights derive from it. With 13
    // buttons the panel is 13 * 40 + 16 = 536 high and the window 560; the last button starts at 8
    // + 12 * 40 = 488 and ends at 522, inside the panel.
    constexpr int kBotoes = 13;
    SetClientSize(300, kBotoes * 40 + 16 + 24);
    Panel1 = Novo<ui::Panel>(this, this, "Panel1");
    Panel1->SetBounds(0, 0, 300, kBotoes * 40 + 16);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->SetSimpleText("ESC p/Sair");
    int y = 8;
    // Places each button 40 below the one before, so the order of the calls is the order on the
    // screen. The click handler copies the action, because the parameter is gone by the time the
    // button is pressed.
    auto botao = [&](const char* nome, const char* caption, std::function<void()> acao) {
        auto* b = Novo<ui::Button>(this, Panel1, nome);
        b->SetCaption(caption);
        b->SetBounds(12, y, 276, 34);
        y += 40;
        b->OnClick = [this, acao](ui::Component&) { Executa(acao); };
        return b;
    };
    BtnLX = botao("BtnLX", "LX", [] {
        if (SemImpressora()) return;
        Ecf().LeituraXECF();
    });
    // One form serves both readings, told apart by its Tag: 0 for the complete one and 1 for the
    // simplified one. The buttons capture this helper by value, since it is a local of the
    // constructor.
    auto lmf = [this](int tag, const char* caption) {
        TFrmLMF f(this);
        f.SetTag(tag);
        f.SetCaption(caption);
        f.ShowModal();
    };
    BtnLMFC = botao("BtnLMFC", "LMFC", [lmf] { lmf(0, "Leitura de Memória Fiscal Completa (LMFC)"); });
    BtnLMFS = botao("BtnLMFS", "LMFS", [lmf] { lmf(1, "Leitura de Memória Fiscal Simplificaca (LMFS)"); });
    BtnEspelhoMFD = botao("BtnEspelhoMFD", "Arq. MF", [] {
        if (SemImpressora()) return;
        Status s("Gerando Arq MF");
        paf::GeraArquivoMF(Ecf());
        const std::string pasta = Dm().config.PastaPAF;
        // Reached only when GeraArquivoMF returned normally. An exception skips this message and
        // is shown by Executa instead.
        common::MensagemDialogo("Arquivo Gerado em : \r" + pasta + "ArqMF.txt\r" + pasta + "ArqMF.bin", "Menu Fiscal",
                                "INFO");
    });
    BtnArquivoMFD = botao("BtnArquivoMFD", "Arq. MFD", [this] {
        TFrmEspelhoMFD f(this);
        f.SetTag(1);
        f.SetCaption("Arquivo MFD");
        f.ShowModal();
    });
    BtnIdentificacao = botao("BtnIdentificacao", "Identificação PAF-ECF", [] {
        if (SemImpressora()) return;
        Ecf().ECF().PafMF_RelIdentificacaoPafECF(nullptr, 0);
    });
    BtnVendasPeriodo = botao("BtnVendasPeriodo", "Vendas do Período", [this] {
        TFrmVendasPeriodo v(this);
        v.ShowModal();
    });
    BtnTransfMesa = botao("BtnTransfMesa", "Transf. Mesas", [] {
        if (SemImpressora()) return;
        paf::ImprimeTransferenciaMesas(Dm(), Ecf());
    });
    // This action does not ask SemImpressora, so it also runs with a printer object that reports
    // no printer. With no printer object at all, Ecf() throws and Executa shows the text.
    BtnProducao = botao("BtnProducao", "Tab.Índice Técnico Produção", [] { paf::GeraTabelaProducao(Dm(), Ecf()); });
    btnParametros = botao("btnParametros", "Parametros de Configuração", [] {
        if (SemImpressora()) return;
        paf::ImprimeConfiguracaoPAF(Ecf());
    });
    btnRegistrosPafEcf = botao("btnRegistrosPafEcf", "Registros do PAF-ECF", [this] {
        TfrmRegistrosDoPafEcf r(this);
        r.ShowModal();
    });
    btnMovimentoPorECF = botao("btnMovimentoPorECF", "Movimento por ECF", [this] {
        TFrmMovimentoPorECF m(this);
        m.ShowModal();
    });
    btnMeiosPagamento = botao("btnMeiosPagamento", "Meios de Pagamento", [this] {
        // Dm() and Ecf() are evaluated before the form is constructed, so if one of them is
        // missing the form never opens and the user gets the error dialog.
        fechamento::TFrmMeiosPagamento m(this, Dm(), Ecf());
        m.ShowModal();
    });
    EscFecha(*this);
    Criado();
    // Comes last, when the controls exist and have the bounds set above.
    ScaleForm(*this, false);
}

// Catches std::exception and what derives from it, so a failed function ends in a dialog and does
// not escape from the click handler.
void TFrmMenuFiscal::Executa(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Menu Fiscal", "ERRO");
    }
}

// ---- sales of the period ----

TFrmVendasPeriodo::TFrmVendasPeriodo(ui::Component* owner) : TForm(owner) {
    SetName("FrmVendasPeriodo");
    SetCaption("Vendas por Período");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(360, 200);
    // Periodo also hands back a label, which this form does not keep, so a local receives it.
    ui::Label* a = nullptr;
    GroupBox1 = Periodo(this, this, 344, 12, 154, EdtDataIni, EdtDataFin, a);
    RadioGroup1 = Novo<ui::RadioGroup>(this, this, "RadioGroup1");
    RadioGroup1->SetBounds(8, 76, 344, 50);
    RadioGroup1->SetColumns(2);
    RadioGroup1->Items().Add("Sintegra");
    RadioGroup1->Items().Add("EFD");
    // The positions matter: 0 is Sintegra, the default, and 1 is EFD, the value BtnOKClick tests
    // for. Reordering the items would swap the files produced.
    RadioGroup1->SetItemIndex(0);
    BtnOK = BotaoEm(this, this, "BtnOK", "&OK", 100, 136, 110, 30, [this] { BtnOKClick(); });
    BtnSair = BotaoEm(this, this, "BtnSair", "&Sair", 222, 136, 110, 30, [this] { Close(); });
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->SetSimpleText("ESC p/Sair");
    EscFecha(*this);
    Criado();
    ScaleForm(*this, false);
}

// Equal dates pass the check and give a period of one day; only a start later than the end is
// refused, with the focus moved to the end date. Any choice other than index 1 falls through to
// Sintegra.
void TFrmVendasPeriodo::BtnOKClick() {
    try {
        if (EdtDataIni->Date() > EdtDataFin->Date()) {
            common::MensagemDialogo("A data final não pode ser menor que a data inicial", "MVPDV - Vendas do Período",
                                    "INFO");
            EdtDataFin->SetFocus();
            return;
        }
        if (RadioGroup1->ItemIndex() == 1) {
            Status s("Gerando arquivo EFD");
            paf::GeraEFD(Dm(), Ecf(), EdtDataIni->Date(), EdtDataFin->Date());
            return;
        }
        Status s("Gerando arquivo Sintegra");
        paf::GeraSintegra(Dm(), Ecf(), EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "MVPDV - Vendas do Período", "ERRO");
    }
}

// ---- registers file ----

TfrmRegistrosDoPafEcf::TfrmRegistrosDoPafEcf(ui::Component* owner) : TForm(owner) {
    SetName("frmRegistrosDoPafEcf");
    SetCaption("Registros do PAF-ECF");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(520, 400);
    GroupBox1 = Periodo(this, this, 504, 16, 158, EdtDataIni, EdtDataFin, Label1);

    PageControl1 = Novo<ui::PageControl>(this, this, "PageControl1");
    PageControl1->SetBounds(8, 76, 504, 290);
    auto* total = new ui::TabSheet(*PageControl1);
    total->SetCaption(" Estoque Total ");
    auto* parcial = new ui::TabSheet(*PageControl1);
    parcial->SetCaption(" Estoque Parcial ");
    BtnGeraArquivo =
        BotaoEm(this, total, "BtnGeraArquivo", "&Gerar Arquivo", 170, 90, 150, 34, [this] { BtnGeraArquivoClick(); });
    ProgressBar1 = Novo<ui::ProgressBar>(this, total, "ProgressBar1");
    ProgressBar1->SetBounds(16, 200, 464, 20);
    DBGrid1 = Novo<ui::StringGrid>(this, parcial, "DBGrid1");
    DBGrid1->SetBounds(8, 8, 480, 170);
    DBGrid1->SetColCount(2);
    // The single row is the header. Products start at row 1, so the product at index i of parcial_
    // is shown in row i + 1, which Button2Click and MostraParcial rely on.
    DBGrid1->SetRowCount(1);
    DBGrid1->SetFixedRows(1);
    DBGrid1->SetCells(0, 0, " Código ");
    DBGrid1->SetCells(1, 0, " Descrição ");
    DBGrid1->SetColWidths(0, 130);
    DBGrid1->SetColWidths(1, 330);
    Button1 = BotaoEm(this, parcial, "Button1", "Adicionar", 8, 186, 110, 30, [this] { Button1Click(); });
    Button2 = BotaoEm(this, parcial, "Button2", "Deletar", 126, 186, 110, 30, [this] { Button2Click(); });
    Button3 = BotaoEm(this, parcial, "Button3", "&Gerar Arquivo", 338, 186, 150, 30, [this] { Button3Click(); });
    ProgressBar2 = Novo<ui::ProgressBar>(this, parcial, "ProgressBar2");
    ProgressBar2->SetBounds(8, 226, 480, 20);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->AddPanel(100, "ESC p/sair");
    StatusBar1->AddPanel(400, "");

    // The program's product lookup, in its code-and-name mode (no stock check).
    ConsultaProduto = [](TfrmRegistrosDoPafEcf& f) {
        TFrmConsProd c(&f, Dm());
        c.SetTag(2);
        // Zero stands for nothing chosen. The lookup's callback fills these locals while ShowModal
        // runs, so they are read only after it returns.
        int codigo = 0;
        std::string nome;
        c.AoEscolherCodigo = [&](int cod, const std::string& n) {
            codigo = cod;
            nome = n;
        };
        c.ShowModal();
        // Leaves the form's fields as they were. Button1Click has already cleared COD_PROParcial,
        // so it recognises the cancelled lookup by the empty text.
        if (codigo == 0) return;
        f.COD_P = codigo;
        f.DescricaoParcial = nome;
        f.COD_PROParcial = Dm().RetornaStringTabela("CODIGO_BARRA_PRO", "PRODUTO", "COD_PRO", codigo);
        // A product without a barcode takes its own code as text, for example 57 becomes "57".
        // Left empty, it would look to Button1Click like a cancelled lookup and not be added.
        if (f.COD_PROParcial.empty()) f.COD_PROParcial = std::to_string(codigo);
    };
    EscFecha(*this);
    Criado();
    ScaleForm(*this, false);
}

// Runs for the station's own register. The second panel of the bar shows the progress and then the
// file's name, or becomes blank when none was written. After an exception it keeps the last
// progress text.
void TfrmRegistrosDoPafEcf::Gera(const std::string& parcial) {
    try {
        const std::string arquivo =
            GeraRegistros(Dm().sessao.CodCaixa, EdtDataIni->Date(), EdtDataFin->Date(), parcial, 0,
                          [this](const std::string& p) { StatusBar1->SetPanelText(1, p); });
        StatusBar1->SetPanelText(1, arquivo);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Registros do PAF-ECF", "ERRO");
    }
}

void TfrmRegistrosDoPafEcf::BtnGeraArquivoClick() { Gera(""); }

void TfrmRegistrosDoPafEcf::Button1Click() {
    // Cleared first so that closing the lookup without a choice does not add the previous product
    // again.
    COD_PROParcial.clear();
    if (ConsultaProduto) ConsultaProduto(*this);
    if (COD_PROParcial.empty()) return;
    AdicionaParcial();
}

// Adds the product held in the three lookup fields. One whose barcode text is already listed is
// refused with false, and both list and grid stay as they were.
bool TfrmRegistrosDoPafEcf::AdicionaParcial() {
    for (const Item& i : parcial_)
        if (i.barra == COD_PROParcial) return false;
    parcial_.push_back({COD_PROParcial, DescricaoParcial, COD_P});
    MostraParcial();
    return true;
}

void TfrmRegistrosDoPafEcf::Button2Click() {
    // Grid row 1 is index 0. The header row gives -1, which the test below refuses along with rows
    // past the end of the list.
    const int r = DBGrid1->Row() - 1;
    if (r < 0 || r >= static_cast<int>(parcial_.size()) || parcial_[static_cast<std::size_t>(r)].barra.empty()) return;
    parcial_.erase(parcial_.begin() + r);
    MostraParcial();
}

// Joins the internal product codes, not the barcodes shown in the grid: products 12 and 57 give
// "12,57", and an empty list gives "".
std::string TfrmRegistrosDoPafEcf::ListaParcial() const {
    std::string l;
    for (const Item& i : parcial_) l += (l.empty() ? "" : ",") + std::to_string(i.codigo);
    return l;
}

void TfrmRegistrosDoPafEcf::Button3Click() {
    // An empty list would turn into "", the value BtnGeraArquivoClick passes for the total stock,
    // so it has to be stopped before Gera.
    if (parcial_.empty()) {
        common::MensagemDialogo("Você precisa selecionar ao menos um produto!", "Registros do PAF-ECF", "INFO");
        return;
    }
    Gera(ListaParcial());
}

void TfrmRegistrosDoPafEcf::MostraParcial() {
    // Resized before the cells are written so that each product has its row, with one more for the
    // header: three products need four rows. After a deletion this also drops the row left over at
    // the bottom.
    DBGrid1->SetRowCount(static_cast<int>(parcial_.size()) + 1);
    for (std::size_t i = 0; i < parcial_.size(); ++i) {
        DBGrid1->SetCells(0, static_cast<int>(i) + 1, parcial_[i].barra);
        DBGrid1->SetCells(1, static_cast<int>(i) + 1, parcial_[i].descricao);
    }
}

// ---- movement by register ----

TFrmMovimentoPorECF::TFrmMovimentoPorECF(ui::Component* owner) : TForm(owner) {
    SetName("FrmMovimentoPorECF");
    SetCaption("Movimento por ECF");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(360, 230);
    GroupBox1 = Periodo(this, this, 344, 16, 158, EdtDataIni, EdtDataFin, Label1);
    LblECF = Novo<ui::Label>(this, this, "LblECF");
    LblECF->SetCaption("ECF");
    LblECF->SetBounds(8, 80, 60, 20);
    CmbECF = Novo<ui::ComboBox>(this, this, "CmbECF");
    CmbECF->SetStyle(ui::ComboStyle::DropDownList);
    CmbECF->SetBounds(8, 100, 344, 24);
    ChkTodos = Novo<ui::CheckBox>(this, this, "ChkTodos");
    ChkTodos->SetCaption("Todos os ECFs");
    ChkTodos->SetBounds(8, 132, 200, 22);
    // Only disables the combo and keeps its selection, which counts again once the box is
    // unticked.
    ChkTodos->OnClick = [this](ui::Component&) { CmbECF->SetEnabled(!ChkTodos->Checked()); };
    BtnGerar = BotaoEm(this, this, "BtnGerar", "&Gerar Arquivo", 100, 166, 130, 30, [this] { BtnGerarClick(); });
    BtnSair = BotaoEm(this, this, "BtnSair", "&Sair", 242, 166, 110, 30, [this] { Close(); });
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->AddPanel(100, "ESC p/sair");
    StatusBar1->AddPanel(260, "");
    // A failed query or a missing data module is reported here and the form still opens, with the
    // registers read so far or none.
    try {
        ContextoJanelas& dm = Dm();
        for (const auto& r : platform::db::QueryRows(platform::db::Scoped{dm.IBTransaction()},
                                           "SELECT COD_CAI, DESC_CAI FROM CAIXA WHERE COD_EMP = :EMP ORDER BY COD_CAI",
                                           {{"EMP", dm.sessao.CodEmp}})) {
            const int codigo = r["COD_CAI"].AsInteger();
            // caixas_ and the combo's items grow together, so the combo's index is also the index
            // of the register's code. Sorting or filtering one without the other would generate
            // the file of the wrong register.
            caixas_.push_back(codigo);
            // The code is padded to three digits, so register 7 is listed as "007 - " followed by
            // its description.
            CmbECF->Items().Add(sys::FormatFloat("000", codigo) + " - " + util::Trim(r["DESC_CAI"].AsString()));
            // Preselects the station's own register. The item just added is the last one, hence
            // size minus one.
            if (codigo == dm.sessao.CodCaixa) CmbECF->SetItemIndex(static_cast<int>(caixas_.size()) - 1);
        }
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Movimento por ECF", "ERRO");
    }
    // The station's register may not be in the list; the first one is then selected. With no
    // registers the index stays negative and BtnGerarClick has nothing to generate.
    if (CmbECF->ItemIndex() < 0 && !caixas_.empty()) CmbECF->SetItemIndex(0);
    EscFecha(*this);
    Criado();
    ScaleForm(*this, false);
}

// Returns the names of the files written, in the order of the registers. The list is empty when
// the period is refused, no register is selected or nothing was written; the button's own handler
// ignores it.
std::vector<std::string> TFrmMovimentoPorECF::BtnGerarClick() {
    std::vector<std::string> arquivos;
    if (EdtDataIni->Date() > EdtDataFin->Date()) {
        common::MensagemDialogo("A data final não pode ser menor que a data inicial", "Movimento por ECF", "INFO");
        EdtDataFin->SetFocus();
        return arquivos;
    }
    std::vector<int> pedidos;
    if (ChkTodos->Checked()) pedidos = caixas_;
    else if (CmbECF->ItemIndex() >= 0) pedidos.push_back(caixas_[static_cast<std::size_t>(CmbECF->ItemIndex())]);
    // Each register once. With all of them the files are named by each
    // printer's identification: under the period's one name every register
    // would overwrite the one before.
    const int iTag = ChkTodos->Checked() ? 1 : 0;
    // The try encloses the whole loop, so a failure at one register also stops those after it.
    // Files finished before that stay in the list and are returned.
    try {
        for (const int caixa : pedidos) {
            const std::string arquivo = GeraRegistros(caixa, EdtDataIni->Date(), EdtDataFin->Date(), "", iTag,
                                                      [this](const std::string& p) { StatusBar1->SetPanelText(1, p); });
            // An empty name means that no file was written for that register; it is left out and
            // the loop goes on.
            if (!arquivo.empty()) arquivos.push_back(arquivo);
        }
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Movimento por ECF", "ERRO");
    }
    // Replaces the last progress text with the last file written, or clears it when there is none.
    StatusBar1->SetPanelText(1, arquivos.empty() ? "" : arquivos.back());
    return arquivos;
}

}  // namespace pos
