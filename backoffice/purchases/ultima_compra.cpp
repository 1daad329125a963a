/*
 * Shows a product's last sale beside its purchases, which the user steps through one at a time.
 * Mostra turns the typed code into a number and runs the two reads, sale first. The purchases stay
 * in compras_ with atual_ as the index of the one on screen, and the index means something only
 * while the list has elements. The four navigation buttons share one handler that moves the index,
 * sets the buttons' enabled state and redraws. The form at the end wraps this panel and hands it
 * the code once it is shown.
 */
#include "backoffice/purchases/ultima_compra.h"

#include <common/control_builder.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace {

// Formats with a thousands separator and two decimals. Purchase quantities and tax percentages go
// through it too, so a quantity of 1.255 shows only two decimals there.
std::string Moeda(Currency c) { return platform::sys::FormatFloat("#,##0.00", c.ToDouble()); }

// Creates a caption and its value label but returns only the value, the one changed later. With x
// = 8 the caption covers 8 to 108 and the value 112 to 362, which fits both group boxes (370 and
// 376 wide).
ui::Label* Par(ui::Component* dono, ui::Control* pai, const char* rotulo, const char* nome, int x, int y) {
    common::CriaRotulo(dono, pai, rotulo, x, y, 100);
    return common::Cria<ui::Label>(dono, pai, nome, x + 104, y, 250, 16);
}

}  // namespace

// The controls get `owner` as their owner, not this panel, while their parent is the panel or a
// box in it. Their names therefore sit among the owner's other components.
TFrameUltimaCompraVenda::TFrameUltimaCompraVenda(ui::Component* owner, platform::db::Database& db, int codEmp)
    : Panel(owner), historico_(db), codEmp_(codEmp) {
    SetName("FrameUltimaCompraVenda");
    SetBounds(0, 0, 760, 330);
    GrpVenda = new ui::GroupBox(owner);
    GrpVenda->SetParent(this);
    GrpVenda->SetCaption("Última Venda");
    GrpVenda->SetBounds(4, 4, 370, 160);
    struct Rotulado {
        // Address of the member pointer, so that the loop below can fill the field itself with the
        // label it creates.
        ui::Label** alvo;
        const char *rotulo, *nome;
    };
    // One caption and its value a line, `passo` apart.
    const auto linhas = [owner](ui::GroupBox* g, int passo, std::initializer_list<Rotulado> pares) {
        int y = 22;
        for (const auto& p : pares) {
            *p.alvo = Par(owner, g, p.rotulo, p.nome, 8, y);
            y += passo;
        }
    };
    linhas(GrpVenda, 22,
           {{&LDataVenda, "Data:", "LDataVenda"}, {&LCliente, "Cliente:", "LCliente"},
            {&LQuantVenda, "Quant.:", "LQuantVenda"}, {&LUnitVenda, "Valor Unitário:", "LUnitVenda"},
            {&LCOO, "Cupom Fiscal:", "LCOO"}, {&LNFSaida, "Nota Fiscal:", "LNFSaida"}});
    GrpCompras = new ui::GroupBox(owner);
    GrpCompras->SetParent(this);
    GrpCompras->SetCaption("Compras");
    GrpCompras->SetBounds(380, 4, 376, 322);
    // Thirteen lines at a step of 20 put the last one at 22 + 12 * 20 = 262, ending at 278, just
    // above the buttons at 290. Another line needs a smaller step or a taller box.
    linhas(GrpCompras, 20,
           {{&LEmpresa, "Empresa:", "LEmpresa"}, {&LDataEmissao, "Data Emissão:", "LDataEmissao"},
            {&LDataEntrada, "Data Entrada:", "LDataEntrada"}, {&LFornec, "Fornecedor:", "LFornec"},
            {&LNF, "Nota Fiscal:", "LNF"}, {&LQuantCompra, "Quant.:", "LQuantCompra"},
            {&LUnitCompra, "Valor Unitário:", "LUnitCompra"}, {&LFrete, "Frete:", "LFrete"},
            {&LVlDesconto, "Vl.Desconto:", "LVlDesconto"}, {&LVlAcrescimo, "Vl.Acréscimo:", "LVlAcrescimo"},
            {&LVlSubTrib, "Vl.Sub.Trib.:", "LVlSubTrib"}, {&LICMS, "ICMS:", "LICMS"}, {&LIPI, "IPI:", "LIPI"}});
    int x = 8;
    for (auto [b, n, t] : {std::tuple{&BtnPrimeiro, "BtnPrimeiro", "Primeira Compra"},
                           std::tuple{&BtnAnterior, "BtnAnterior", "Compra Anterior"},
                           std::tuple{&BtnProximo, "BtnProximo", "Próxima Compra"},
                           std::tuple{&BtnUltimo, "BtnUltimo", "Última Compra"}}) {
        *b = common::Cria<ui::Button>(owner, GrpCompras, n, x, 290, 88, 26);
        (*b)->SetCaption(t);
        x += 90;
        // A plain copy of the button pointer for the handler to capture by value, as `b` lives
        // only for this pass of the loop. The shared handler tells the buttons apart by this
        // pointer.
        ui::Button* qual = *b;
        qual->OnClick = [this, qual](ui::Component&) { BtnPrimeiroClick(qual); };
    }
}

void TFrameUltimaCompraVenda::Mostra(const std::string& codPro) {
    int cod = 0;
    // Text that is not an integer is treated like a blank code: both halves are cleared and no
    // read is made.
    if (platform::util::Trim(codPro).empty() || !platform::sys::TryStrToInt(platform::util::Trim(codPro), cod)) {
        LimpaCompraVenda();
        return;
    }
    BuscaUltimaVenda(cod);
    BuscaCompras(cod);
}

void TFrameUltimaCompraVenda::LimpaCompraVenda() {
    for (auto* l : {LDataVenda, LCliente, LQuantVenda, LUnitVenda, LCOO, LNFSaida, LEmpresa, LDataEmissao,
                    LDataEntrada, LFornec, LNF, LQuantCompra, LUnitCompra, LFrete, LVlDesconto, LVlAcrescimo,
                    LVlSubTrib, LICMS, LIPI})
        l->SetCaption("");
    // With the list empty, a click on a navigation button returns at once, so no stale purchase
    // can come back on screen.
    compras_.clear();
}

void TFrameUltimaCompraVenda::BuscaUltimaVenda(int codPro) {
    // Cleared before the read, so that a failure or a product without sales leaves blanks and not
    // the previous product's sale.
    for (auto* l : {LDataVenda, LCliente, LQuantVenda, LUnitVenda, LCOO, LNFSaida}) l->SetCaption("");
    std::optional<UltimaVenda> v;
    // Failures end in a message here and do not reach Mostra, which goes on to read the purchases.
    // Handlers are tried in order, so the specific one has to stand before std::exception.
    try {
        v = historico_.LeUltimaVenda(codPro, codEmp_);
    } catch (const ErroLeituraUltimaVenda&) {
        ui::ShowMessage("Erro ao buscar a última venda");
        return;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar o código da última venda");
        return;
    }
    if (!v) return;
    LDataVenda->SetCaption(platform::sys::DateToStr(v->data));
    LCliente->SetCaption(v->cliente);
    // Up to three decimals without trailing zeros: 3 shows as "3" and 2.5 keeps one decimal,
    // followed by the unit.
    LQuantVenda->SetCaption(platform::sys::FormatFloat("0.###", v->quant.ToDouble()) + " " + v->unidade);
    LUnitVenda->SetCaption(Moeda(v->valor));
    // A number of zero or less means there is no such document and shows as blank, here and for
    // the invoice below.
    LCOO->SetCaption(v->cupom > 0 ? std::to_string(v->cupom) : "");
    LNFSaida->SetCaption(v->notaFiscal > 0 ? std::to_string(v->notaFiscal) : "");
}

void TFrameUltimaCompraVenda::BuscaCompras(int codPro) {
    compras_ = historico_.Compras(codPro, codEmp_);
    if (compras_.empty()) {
        for (auto* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo}) b->SetEnabled(false);
        for (auto* l : {LEmpresa, LDataEmissao, LDataEntrada, LFornec, LNF, LQuantCompra, LUnitCompra, LFrete,
                        LVlDesconto, LVlAcrescimo, LVlSubTrib, LICMS, LIPI})
            l->SetCaption("");
        return;
    }
    // Acts as if the last button had been pressed, which sets the index, the buttons and the
    // labels in one go. The end of the list is thus taken as the latest purchase.
    BtnPrimeiroClick(BtnUltimo);
}

// The flags behave like a dataset's Bof and Eof: stepping onto an end does not raise them, trying
// to step past it does. With three purchases, the last button gives index 2, and two steps back
// reach 0 with the backward buttons still enabled; a third leaves 0 and disables them. The first
// and last buttons raise their flag at once.
void TFrameUltimaCompraVenda::BtnPrimeiroClick(ui::Button* qual) {
    // Needed before the code below: on an empty list size() - 1 would wrap round to a huge
    // unsigned index.
    if (compras_.empty()) return;
    bool inicio = false, fim = false;
    if (qual == BtnPrimeiro) {
        atual_ = 0;
        inicio = true;
    } else if (qual == BtnUltimo) {
        atual_ = compras_.size() - 1;
        fim = true;
    } else if (qual == BtnAnterior) {
        if (atual_ == 0) inicio = true;
        else --atual_;
    } else if (qual == BtnProximo) {
        if (atual_ + 1 >= compras_.size()) fim = true;
        else ++atual_;
    }
    BtnPrimeiro->SetEnabled(!inicio);
    BtnAnterior->SetEnabled(!inicio);
    BtnProximo->SetEnabled(!fim);
    BtnUltimo->SetEnabled(!fim);
    MostraCompra();
}

// Expects atual_ to be a valid index; BtnPrimeiroClick, its caller, sees to that.
void TFrameUltimaCompraVenda::MostraCompra() {
    const CompraProduto& c = compras_[atual_];
    // The amounts of the whole purchase are apportioned first, then brought down to one unit
    // together with the line's own discount and surcharge. Freight, discount, surcharge and
    // substitution tax come from that result; quantity, price and percentages straight from the
    // record.
    const RateioCompra r = CalculaRateio(c.compra);
    const ValoresUnitarios u = ValoresPorUnidade(r, c.unit, c.descontoLinha, c.acrescimoLinha);
    LEmpresa->SetCaption(c.empresa);
    LDataEmissao->SetCaption(platform::sys::DateToStr(c.emissao));
    LDataEntrada->SetCaption(platform::sys::DateToStr(c.entrada));
    LFornec->SetCaption(c.fornecedor);
    LNF->SetCaption(c.notaFiscal);
    LQuantCompra->SetCaption(Moeda(c.quant));
    LUnitCompra->SetCaption(Moeda(c.unit));
    LFrete->SetCaption(Moeda(u.frete));
    LVlDesconto->SetCaption(Moeda(u.desconto));
    LVlAcrescimo->SetCaption(Moeda(u.acrescimo));
    LVlSubTrib->SetCaption(Moeda(u.subTrib));
    LICMS->SetCaption(Moeda(c.percIcms) + "%");
    LIPI->SetCaption(Moeda(c.percIpi) + "%");
}

TFrmUltimaCompra::TFrmUltimaCompra(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db) {
    SetName("FrmUltimaCompra");
    SetCaption("Última Compra / Venda");
    SetClientSize(770, 400);
    // Lets the form see keys before the focused control, so that ESC closes it wherever the focus
    // is.
    SetKeyPreview(true);
    EdtCodPro = common::Cria<common::TEdit>(this, this, "EdtCodPro", 8, 8, 80);
    EdtNomePro = common::Cria<common::TEdit>(this, this, "EdtNomePro", 92, 8, 400);
    // Display only. Neither field is filled here, so whoever opens the form sets them before
    // showing it.
    for (auto* e : {EdtCodPro, EdtNomePro}) e->SetReadOnly(true);
    Quadro = new TFrameUltimaCompraVenda(this, db, codEmp);
    Quadro->SetParent(this);
    Quadro->SetBounds(4, 40, 760, 330);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("ESC p/sair");
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // Ends the transaction that may still be active after the reads, so that it does not
        // outlive the window.
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
    };
    Criado();
}

// The read waits for the show event because the code field is still empty during construction.
void TFrmUltimaCompra::FormShow() { Quadro->Mostra(EdtCodPro->Text()); }

}  // namespace backoffice::purchases
