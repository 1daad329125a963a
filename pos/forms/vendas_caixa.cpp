/*
 * Runs the sale screen: it builds the controls, turns keys, touch buttons and timers into calls on
 * the sale object Venda_, and paints that object's state back with Atualiza. The sale reaches the
 * operator through callbacks such as LiberaVenda and Balanca, which the constructor sets before
 * OnShow calls Inicia. The command keys, the touch buttons and the showing itself run inside
 * NaConexao, which deals with a lost connection and with the sale's request to end the program.
 * FormKeyDown is the common entry for commands, whether typed or touched. The form's Tag tells the
 * opener how the screen was left.
 */
#include "pos/forms/vendas_caixa.h"

#include "pos/forms/venda_comum.h"
#include "pos/forms/consulta_produtos.h"
#include "pos/forms/controles.h"

#include "pos/consultas/consultas_dav.h"

#include "pos/forms/checkout_forms.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/porta.h"
#include "pos/forms/dav_importa_venda.h"
#include "pos/forms/escala.h"
#include "pos/forms/fecha_venda.h"
#include "pos/forms/itens_venda.h"
#include "pos/forms/modulos.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace pos {

using namespace venda_comum;

// ---- the sale screen ----

TFrmVendasCaixa::TFrmVendasCaixa(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal)
    : TForm(owner), Venda_(dm, ecf, fiscal), Documentos(Venda_, dm), dm_(dm), ecf_(ecf) {
    SetName("FrmVendasCaixa");
    SetCaption("Vendas MV Nao Fiscal");
    SetKeyPreview(true);
    SetClientSize(1024, 768);
    SetColor(0x6B3A1E);
    Titulo = Rotulo(this, "Titulo", "", 10, 6, 1004, 28, 14, true);
    Titulo->SetFont({"Tahoma", 14, true, false, false, ui::clWhite});
    HoraData = Rotulo(this, "HoraData", "Aguarde, fechando...", 550, 6, 464, 28, 14, true);
    HoraData->SetFont({"Tahoma", 14, true, false, false, ui::clYellow});
    HoraData->Hide();
    PanelNomeProduto = Novo<ui::Panel>(this, "PanelNomeProduto", 10, 40, 1004, 60);
    PanelNomeProduto->SetFont({"Tahoma", 26, true, false, false, ui::clNavy});
    MemoItens = Novo<ui::Memo>(this, "MemoItens", 10, 110, 520, 560);
    MemoItens->SetReadOnly(true);
    MemoItens->SetFont({"Courier New", 9});
    MemoItens->SetWordWrap(false);
    // Taken while the memo is still empty, so the first Atualiza finds the count unchanged and can
    // append.
    memoMudancas_ = MemoItens->Changes();
    // The open sale's items with their NCM, its NFC-e key and protocol, for correction.
    auto* popup = new ui::PopupMenu(this);
    ItensdaVendaNFCe1 = new ui::MenuItem(popup->Items());
    ItensdaVendaNFCe1->SetCaption("Itens da Venda/NFC-e");
    ItensdaVendaNFCe1->OnClick = [this](ui::Component&) {
        NaConexao([this] {
            if (Venda().CodVenda > 0) TfrmItensVenda::Mostra(this, dm_, Venda().CodVenda);
        });
    };
    MemoItens->SetPopupMenu(popup);
    // Places a label at y and its edit 22 pixels below. The quantity at 180 has its edit from 202
    // to 242, which leaves 8 pixels before the next label at 250. The edit is returned and the
    // label goes out through rot.
    auto campo = [this](const char* nomeRotulo, const char* texto, const char* nome, int y, ui::Label*& rot) {
        rot = Rotulo(this, nomeRotulo, texto, 550, y, 460, 20, 11, true);
        rot->SetFont({"Tahoma", 11, true, false, false, ui::clWhite});
        auto* e = Novo<common::TEdit>(this, nome, 550, y + 22, 460, 40);
        e->SetFont({"Tahoma", 20, true});
        e->SetAlignment(ui::Alignment::RightJustify);
        return e;
    };
    ui::Label* lblCodigo = nullptr;
    EdtCodBarra = campo("LblCodBarra", "Código do Produto", "EdtCodBarra", 110, lblCodigo);
    EdtCodBarra->SetAlignment(ui::Alignment::LeftJustify);
    EdtQuant = campo("LblQuant", "Quantidade", "EdtQuant", 180, LblQuant);
    EdtValorUnitario = campo("LblUnitario", "Valor Unitário", "EdtValorUnitario", 250, LblUnitario);
    EdtDescontoItem = campo("LblDesconto", "Desconto do Item", "EdtDescontoItem", 320, LblDesconto);
    EdtTotalItem = campo("LblTotalItem", "Total do Item", "EdtTotalItem", 390, LblTotalItem);
    EdtTotalVenda = campo("LblTotalVenda", "Total da Venda", "EdtTotalVenda", 470, LblTotalVenda);
    EdtTotalVenda->SetFont({"Tahoma", 28, true, false, false, ui::clNavy});
    // These fields show what the sale holds. Quantity and discount are opened for typing by
    // AbreCampoDoItem and locked again by FechaCampoDoItem; until then Tab skips them too.
    for (auto* e : {EdtQuant, EdtValorUnitario, EdtDescontoItem, EdtTotalItem, EdtTotalVenda}) e->SetReadOnly(true);
    for (auto* e : {EdtQuant, EdtDescontoItem}) e->SetTabStop(false);
    // The item fields leave room for the product's picture.
    for (auto* e : {EdtQuant, EdtValorUnitario, EdtDescontoItem, EdtTotalItem}) e->SetWidth(300);
    DescSimb = Rotulo(this, "DescSimb", "%", 760, 320, 90, 20, 11, true);
    DescSimb->SetFont({"Tahoma", 11, true, false, false, ui::clYellow});
    DescSimb->SetAlignment(ui::Alignment::RightJustify);
    Image = Novo<ui::Image>(this, "Image", 860, 180, 150, 250);
    Image->SetStretch(true);
    auto info = [this](const char* nome, int x, int y, int w) {
        auto* l = Rotulo(this, nome, "", x, y, w, 22, 11, true);
        l->SetFont({"Tahoma", 11, true, false, false, ui::clWhite});
        return l;
    };
    Info1 = info("Info1", 550, 560, 220);
    Caixa = info("Caixa", 790, 560, 220);
    info2 = info("info2", 550, 586, 460);
    info3 = info("info3", 550, 612, 460);
    Atendido = info("Atendido", 550, 638, 460);
    // Two lines: "Atendido por : " and the seller.
    Atendido->SetBounds(550, 638, 230, 44);
    lblNFCe = info("lblNFCe", 10, 680, 120);
    relogio = info("relogio", 790, 680, 224);
    MenGerente = info("MenGerente", 140, 680, 640);
    Rotulo(this, "LblTeclas",
           "F1 Sair  F2 Consulta  F3 Venda Rápida  F5 Fechar  F6 Quantidade/Peso  F7 Desc.%  F8 Desc.$  F9 Cancela Item  "
           "F10 Cancela Venda",
           10, 730, 1004, 22, 10, true)
        ->SetFont({"Tahoma", 10, true, false, false, ui::clYellow});
    LblEtiqueta = Rotulo(this, "LblEtiqueta", "", 10, 752, 1004, 16, 8);
    LblEtiqueta->SetFont({"Tahoma", 8, false, false, false, ui::clWhite});
    opValeok = info("opValeok", 790, 656, 220);
    opValeok->SetCaption("IMEI: ligado");
    opValeno = info("opValeno", 790, 656, 220);
    opValeno->SetCaption("IMEI: desligado");
    opValeok->SetVisible(false);
    // Two lines: the caption and the fee.
    lblTaxaEntrega = info("lblTaxaEntrega", 790, 612, 220);
    lblTaxaEntrega->SetBounds(790, 612, 220, 44);
    lblTaxaEntrega->SetVisible(false);
    StringGrid = Novo<ui::StringGrid>(this, "StringGrid", 300, 250, 424, 100);
    StringGrid->SetColCount(1);
    StringGrid->SetFixedRows(0);
    StringGrid->SetColWidths(0, 420);
    StringGrid->SetVisible(false);
    StringGrid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        NaConexao([&] { StringGridKeyDown(k); });
    };
    PanelAuxVenda = Novo<ui::Panel>(this, "PanelAuxVenda", 300, 360, 424, 80);
    LabelAuxVenda = Rotulo(PanelAuxVenda, "LabelAuxVenda", "", 10, 6, 400, 20, 11, true);
    EdtAuxVenda = Novo<common::TEdit>(PanelAuxVenda, "EdtAuxVenda", 10, 32, 400, 32);
    EdtAuxVenda->SetCharCase(ui::CharCase::UpperCase);
    PanelAuxVenda->SetVisible(false);
    // The same panel serves pre-sales and budgets. The Tag set by MostraAuxVenda says which one
    // the text belongs to and is passed on to CarregaDAV.
    EdtAuxVenda->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        NaConexao([&] {
            if (k == ui::VK_ESCAPE) {
                k = 0;
                PanelAuxVenda->SetVisible(false);
                EdtCodBarra->SetFocus();
            } else if (k == ui::VK_RETURN) {
                k = 0;
                if (CarregaDAV) CarregaDAV(EdtAuxVenda->Tag(), util::Trim(EdtAuxVenda->Text()));
                Atualiza();
            }
        });
    };
    // The touch row under the sale: one button per command, as the keys do it.
    int xBotao = 10;
    // xBotao is captured by reference and used just while the row is built; the click handler
    // copies acao, so nothing refers to the constructor's locals later. Sixteen buttons in steps
    // of 63 put the last at 955, ending at 1016 within the 1024 wide form.
    auto botao = [this, &xBotao](const char* nome, const char* texto, std::function<void()> acao) {
        auto* b = Novo<ui::Button>(this, nome, xBotao, 700, 61, 26);
        xBotao += 63;
        b->SetCaption(texto);
        b->SetTabStop(false);
        b->OnClick = [this, acao](ui::Component&) { NaConexao(acao); };
        return b;
    };
    // Makes an action that behaves like the key. FormKeyDown sets its key argument to zero when it
    // handles it, so each click works on a fresh copy and the stored key stays intact.
    auto tecla = [this](ui::Word k, ui::ShiftState s = {}) {
        return [this, k, s] {
            ui::Word copia = k;
            FormKeyDown(copia, s);
        };
    };
    // F1's button asks nothing itself: the close check refuses it during a sale.
    imgF1 = botao("imgF1", "F1 Sair", [this] {
        SetTag(4);
        Close();
    });
    imgF2 = botao("imgF2", "F2", [this] { ConsultaProduto(); });
    // F3 is the quick sale; this button opens the DAV menu, so it names no key.
    imgF3 = botao("imgF3", "DAV", [this] { MenuDAV(); });
    imgF4 = botao("imgF4", "F4", tecla(ui::VK_F4));
    imgF5 = botao("imgF5", "F5", [this] {
        // While botao_ is set, the F5 branch of FormKeyDown ignores PressF3 and leaves PressF5
        // false. It has to be lowered again after the call, or a typed F5 would be taken for the
        // button.
        botao_ = true;
        ui::Word f5 = ui::VK_F5;
        FormKeyDown(f5, {});
        botao_ = false;
    });
    imgF6 = botao("imgF6", "F6", tecla(ui::VK_F6));
    imgF7 = botao("imgF7", "F7", tecla(ui::VK_F7));
    imgF8 = botao("imgF8", "F8", tecla(ui::VK_F8));
    imgF9 = botao("imgF9", "F9", tecla(ui::VK_F9));
    imgF10 = botao("imgF10", "F10", tecla(ui::VK_F10));
    imgF11 = botao("imgF11", "F11", tecla(ui::VK_F11));
    imgF12 = botao("imgF12", "F12", tecla(ui::VK_F12));
    imgALT_H = botao("imgALT_H", "Alt+H", tecla('H', ui::ssAlt));
    imgALT_M = botao("imgALT_M", "Alt+M", tecla('M', ui::ssAlt));
    imgALT_V = botao("imgALT_V", "Alt+V", tecla('V', ui::ssAlt));
    Image3 = botao("Image3", "Sair", [this] { Close(); });
    Image3->SetHint("Sair do Sistema");
    // The manager's message scrolls, and the next one comes every minute.
    RecadoGerente = new ui::Timer(this);
    RecadoGerente->SetInterval(300);
    RecadoGerente->SetEnabled(false);
    RecadoGerente->OnTimer = [this](ui::Component&) {
        Venda_.RolaRecado();
        MenGerente->SetCaption(Venda().RecadoAtual);
    };
    TROCA_MEN = new ui::Timer(this);
    TROCA_MEN->SetInterval(60000);
    TROCA_MEN->SetEnabled(false);
    // Scrolling stops while the message is swapped, so that the scroll timer does not move a text
    // that is being replaced, and starts again on the new one.
    TROCA_MEN->OnTimer = [this](ui::Component&) {
        RecadoGerente->SetEnabled(false);
        Venda_.TrocaRecado();
        MenGerente->SetCaption(Venda().RecadoAtual);
        RecadoGerente->SetEnabled(true);
    };
    tmrelogio = new ui::Timer(this);
    tmrelogio->SetInterval(10000);
    // In this format "nn" is the minutes, since "mm" is the month. With a tick every ten seconds
    // the display can lag by up to that long.
    tmrelogio->OnTimer = [this](ui::Component&) {
        relogio->SetCaption(sys::FormatDateTime("dd/mm/yy", sys::Now()) + "       " + sys::FormatDateTime("hh:nn", sys::Now()));
    };

    TVendasCaixa& v = Venda_;
    // The sale's messages look up Aviso at the time of the call, so replacing Aviso later also
    // redirects what the sale says, not just what this form says.
    Aviso = Mostra;
    v.Mensagem = [this](const std::string& t) { Aviso(t); };
    Documentos.Liga();
    // On success the panel goes away and the focus returns to the code. On failure the panel stays
    // with its text selected, ready to be typed over. CanFocus is asked first because either edit
    // may be disabled or hidden at that moment.
    CarregaDAV = [this](int tag, const std::string& texto) {
        if (Documentos.EdtAuxVendaEnter(tag, texto)) {
            PanelAuxVenda->SetVisible(false);
            if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        } else if (EdtAuxVenda->CanFocus()) {
            EdtAuxVenda->SelectAll();
            EdtAuxVenda->SetFocus();
        }
    };
    v.ProdutoNaoCadastrado = [this](const std::string& codigo) {
        TFrmProdutoNaoCadastrado f(this, codigo);
        f.ShowModal();
    };
    // q and valor are written back on OK alone, so a cancelled window leaves the sale's values as
    // they were.
    v.QuantidadePreco = [this](TVendasCaixa::TipoPQ t, Currency& q, Currency& valor) {
        TfrmQuantidadePreco f(this, t, q, valor);
        if (f.ShowModal() != ui::mrOk) return false;
        q = f.Quantidade;
        valor = f.Valor;
        return true;
    };
    // The reading is copied out before b is destroyed at the end of the call. An error travels
    // with the weight, and the sale decides what to do with it.
    v.Balanca = [this] {
        TfrmBalanca b(this, dm_);
        b.ShowModal();
        return LeituraBalanca{b.Quant(), b.ErroBalanca()};
    };
    // The sale's release window (its Tag: 0 the credit, 3 a typed weight): a
    // supervisor's own sign-in, recorded; a wrong one is told and asked again.
    v.LiberaVenda = [this](int tag) {
        const auto tipo = tag == 3 ? checkout::TLiberacao::Peso
                          : tag == 1 ? checkout::TLiberacao::Desconto
                                     : checkout::TLiberacao::Venda;
        // The line shown to the supervisor: the customer's balance for tag 0, the highest discount
        // for tag 1, and nothing for the rest.
        const std::string status =
            tag == 0 ? "Saldo do Cliente:   R$ " + sys::FormatCurr("###,##0.00", Venda().SaldoCliente)
            : tag == 1 ? "Desconto Máximo: " + sys::FormatCurr("0.00", Venda().DescontoMaximo)
                       : std::string();
        for (;;) {
            std::string usuario, senha;
            if (!fechamento::TFrmSenhaLiberaVenda::Pede(this, tipo, status, usuario, senha)) return false;
            const std::string recusa = checkout::LiberaPorSupervisor(dm_, tipo, Venda().CodVenda, usuario, senha);
            if (recusa.empty()) return true;
            Aviso(recusa);
        }
    };
    // Relatorios may be unset; then nothing is printed and nobody is told.
    ImprimeFicha = [this](int codVen) {
        if (Relatorios) Relatorios->ImprimeFicha(codVen, 1);
    };
    v.ImprimirSemConsumo = [this](int conta) {
        if (Relatorios) Relatorios->ImprimirSemConsumo(conta);
    };
    v.InformaIMEI = [this](std::string& imei) {
        TfrmIMEI f(this);
        if (f.ShowModal() != ui::mrOk) return false;
        imei = f.IMEI;
        return true;
    };
    // The consumer of the coupon (Ctrl+C, or the next sale's opening after it).
    v.DadosClienteECF = [this] {
        fechamento::TFrmDadosClienteECF d(this, dm_, Venda_.Fiscal());
        d.ShowModal();
    };
    // Despite the name, this does not open the register. It checks, tells the operator where to
    // open it and returns false, so the sale cannot go on until that is done.
    v.AbrirCaixaSeFechado = [this] {
        if (dm_.VerificaCaixaAberto()) return true;
        Aviso("Caixa fechado! Abra o caixa pelo menu Leituras.");
        return false;
    };

    OnShow = [this](ui::Component&) {
        NaConexao([this] {
            // The screen a taskbar leaves, so the key bar at the bottom stays in sight.
            int esquerda = 0, topo = 0;
            // FatoresDaAreaUtil returns the scale factors and also fills esquerda and topo, so it
            // has to run before SetBounds uses them. Width and Height are read after the scaling.
            ScaleForm(*this, true, FatoresDaAreaUtil(&esquerda, &topo));
            SetBounds(esquerda, topo, Width(), Height());
            // The sale receives the opener's Tag before Inicia, so that the start can depend on
            // it.
            Venda_.Tag = Tag();
            TfrmCarrega carrega;
            carrega.Show();
            // The callback refers to the local progress window. It is cleared right after Inicia
            // because carrega is destroyed when this handler ends, and a later call would reach a
            // dead object.
            Venda_.Carregando = [&carrega](const std::string& texto) { carrega.Passo(texto); };
            Venda_.Inicia();
            Venda_.Carregando = nullptr;
            carrega.Close();
            Activate();
            if (Venda_.EncerrarPrograma) return;  // ended by NaConexao
            MostraEspelho();
            LblEtiqueta->SetCaption(venda::FormatoEtiquetaBalanca(Venda_.iTamCodBalanca, Venda_.iTipoBalanca));
            EdtCodBarra->SetHint(LblEtiqueta->Caption());
            Caixa->SetCaption("Caixa : " + sys::FormatFloat("000", dm_.sessao.CodCaixa));
            MenGerente->SetCaption(Venda().RecadoAtual);
            // Each timer runs only if it has something to do: the scroll needs a current message,
            // the change needs a list of messages.
            RecadoGerente->SetEnabled(!Venda().RecadoAtual.empty());
            TROCA_MEN->SetEnabled(!Venda_.Mensagens.empty());
            // Called by hand once, or the clock would stay blank for the first ten seconds.
            tmrelogio->OnTimer(*tmrelogio);
            Atualiza();
            EdtCodBarra->SetFocus();
            // Comes after the sale has started and been drawn, because the file is imported into a
            // working screen. FecharTela is tested last so that a request to close made during any
            // of these steps is honoured.
            TrataArquivoParametro();
            if (Venda_.FecharTela) Close();
        });
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        // Without a connection the open sale stays as the database holds it.
        pode = Venda().SemVendaEmAndamento || dm_.ConexaoEncerrada();
        if (!pode) Aviso("Venda Aberta");
    };
    OnClose = [](ui::Component&, ui::CloseAction&) { Venda().TelaVendasAberta = false; };
    EdtCodBarra->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        NaConexao([&] { EdtCodBarraKeyDown(k, s); });
    };
    // The letter F is not typed into the code in either case. The key down event is separate, so a
    // product group assigned to F can still open.
    EdtCodBarra->OnKeyPress = [](ui::Component&, char32_t& c) {
        if (c == U'F' || c == U'f') c = 0;
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) { NaConexao([&] { FormKeyDown(k, s); }); };
    // Reads an amount as the operator types it, with dots as thousands separators: "1.250,50" is
    // parsed as "1250,50". False means the text is no number, an empty field included unless the
    // parser accepts it.
    auto valor = [](const std::string& t, Currency& r) {
        return Currency::TryFromString(util::StringReplace(util::Trim(t), ".", "", util::rfReplaceAll), r);
    };
    // The item is sold with what the field holds, Enter pressed or not.
    auto quantidade = [this, valor](Currency& q) {
        return valor(EdtQuant->Text(), q) && q > Currency() &&
               !(Venda_.cQuantMaxima > Currency() && q > Venda_.cQuantMaxima);
    };
    // The checks are split so that each failure has its own message: text that is unreadable or
    // not positive first, then a value over the limit. In both cases the field stays open and the
    // sale keeps its former quantity.
    EdtQuant->OnKeyDown = [this, valor, quantidade](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_RETURN) return;
        k = 0;
        Currency q;
        if (!valor(EdtQuant->Text(), q) || q <= Currency()) {
            Aviso("Digite a Quantidade");
        } else if (!quantidade(q)) {
            Aviso("A Quant.digitada ultrapassou a quantidade máxima");
        } else {
            Venda_.EdtQuant = q;
            FechaCampoDoItem(*EdtQuant);
        }
    };
    // Leaving with Enter gets here too, but FechaCampoDoItem has already made the field read only,
    // so the first line ends it. Otherwise a valid value is kept, an invalid one is dropped
    // without a message, and the text is rewritten from the sale.
    EdtQuant->OnExit = [this, quantidade](ui::Component&) {
        if (EdtQuant->ReadOnly()) return;
        if (Currency q; quantidade(q)) Venda_.EdtQuant = q;
        FechaCampoDoItem(*EdtQuant, false);
        EdtQuant->SetText(TextoQuantidade());
    };
    // A negative discount stays in its field, on Enter and on leaving it.
    auto desconto = [this, valor]() -> std::optional<Currency> {
        Currency d;
        if (!valor(EdtDescontoItem->Text(), d)) d = Currency();
        if (d >= Currency()) return d;
        // Reset before the box, so that a second leaving meets a valid value.
        EdtDescontoItem->SetText("0");
        Aviso("Desconto não pode ser negativo");
        return std::nullopt;
    };
    EdtDescontoItem->OnKeyDown = [this, desconto](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_RETURN) return;
        k = 0;
        if (const auto d = desconto()) {
            Venda_.EdtDescontoItem = *d;
            FechaCampoDoItem(*EdtDescontoItem);
        }
    };
    EdtDescontoItem->OnExit = [this, desconto](ui::Component&) {
        if (EdtDescontoItem->ReadOnly()) return;
        const auto d = desconto();
        // The focus is brought back with the field already reset to "0", so leaving it again
        // closes it with no discount.
        if (!d) {
            EdtDescontoItem->SetFocus();
            return;
        }
        Venda_.EdtDescontoItem = *d;
        FechaCampoDoItem(*EdtDescontoItem, false);
    };
}

// With CasasDecimais at 2 a quantity of one and a half reads "1,50"; with other settings it reads
// "1,500".
std::string TFrmVendasCaixa::TextoQuantidade() const {
    return sys::FormatCurr(Venda_.CasasDecimais == 2 ? ",0.00" : ",0.000", Venda_.EdtQuant);
}

// Focus comes last, after the field can be edited and is back in the tab order. FechaCampoDoItem
// undoes these steps.
void TFrmVendasCaixa::AbreCampoDoItem(common::TEdit& campo) {
    campo.SetReadOnly(false);
    campo.SetTabStop(true);
    campo.SetFocus();
}

void TFrmVendasCaixa::FechaCampoDoItem(common::TEdit& campo, bool voltaAoCodigo) {
    // Read only has to be set before the focus moves: moving it raises the field's OnExit, which
    // uses that flag to tell a finished entry from an abandoned one. With voltaAoCodigo false the
    // focus stays where the operator put it.
    campo.SetReadOnly(true);
    campo.SetTabStop(false);
    if (voltaAoCodigo) EdtCodBarra->SetFocus();
}

// Wraps an event so that a lost connection closes the screen instead of raising an error in the
// middle of a sale. Exceptions SemConexao does not recognise go on to the caller. The test on
// EncerrarPrograma comes after the event, which lets handlers simply return and leave the ending
// to this method.
void TFrmVendasCaixa::NaConexao(const std::function<void()>& evento) {
    try {
        evento();
    } catch (const std::exception& e) {
        if (!dm_.SemConexao(e)) throw;
        SetTag(0);  // leaving otherwise than with F1 ends the program
        Close();
        return;
    }
    // A grand total that failed its check, at the showing or at a sale's opening:
    // closed with Tag 0, whoever opened it, the program ends.
    if (Venda_.EncerrarPrograma) {
        // Lowered first, so that an enclosing NaConexao, should events nest, does not end the
        // program a second time.
        Venda_.EncerrarPrograma = false;
        SetTag(0);
        ui::Application::Terminate();
        Close();
    }
}

// Copies the sale's state to the controls and takes nothing back from them. Text typed but not yet
// passed to the sale is overwritten, so handlers store their input in Venda_ before calling this.
void TFrmVendasCaixa::Atualiza() {
    const TVendasCaixa& v = Venda_;
    Titulo->SetCaption(v.Titulo);
    PanelNomeProduto->SetCaption(v.PanelNomeProduto);
    // An item adds its lines at the end: only those go in, the receipt's
    // earlier lines stay laid out (a whole reload per item grew with the sale).
    // The memo's change count tells that nothing else wrote it since, without
    // reading the whole text back per item.
    const std::vector<std::string>& linhas = v.MemoItens;
    const bool acrescenta = MemoItens->Changes() == memoMudancas_ &&
                            linhas.size() >= memoMostrado_.size() &&
                            std::equal(memoMostrado_.begin(), memoMostrado_.end(), linhas.begin());
    const std::size_t desde = acrescenta ? memoMostrado_.size() : 0;
    std::string memo;
    for (std::size_t i = desde; i < linhas.size(); ++i) memo += linhas[i] + "\n";
    if (!acrescenta) {
        MemoItens->SetText(memo);
        memoMostrado_.clear();
    } else {
        MemoItens->AppendText(memo);
    }
    memoMostrado_.insert(memoMostrado_.end(), linhas.begin() + static_cast<std::ptrdiff_t>(desde), linhas.end());
    // Read after our own write; otherwise the next call would take that write for someone else's
    // and reload everything.
    memoMudancas_ = MemoItens->Changes();
    EdtQuant->SetText(TextoQuantidade());
    // A zero price, item total or discount shows as an empty field, while the sale's total is
    // shown even at zero.
    EdtValorUnitario->SetText(v.EdtValorUnitario == Currency() ? "" : Dinheiro(v.EdtValorUnitario));
    EdtTotalItem->SetText(v.EdtTotalItem == Currency() ? "" : Dinheiro(v.EdtTotalItem));
    EdtDescontoItem->SetText(v.EdtDescontoItem == Currency() ? "" : Dinheiro(v.EdtDescontoItem));
    EdtTotalVenda->SetText(Dinheiro(v.EdtTotalVenda));
    EdtCodBarra->SetText(v.EdtCodBarra);
    EdtCodBarra->SetEnabled(v.EdtCodBarraHabilitado);
    Info1->SetCaption(v.Info1);
    info2->SetCaption(v.info2);
    info3->SetCaption(v.info3);
    // The seller's text separates its lines with a carriage return, which the label needs as a
    // line feed to show two lines.
    Atendido->SetCaption(util::StringReplace(v.Atendido, "\r", "\n", util::rfReplaceAll));
    opValeok->SetVisible(v.ProdutoComIMei());
    opValeno->SetVisible(!v.ProdutoComIMei());
    DescSimb->SetCaption(v.sTipoDesc == "$" ? "R$" : "%");
    if (v.FotoProduto != fotoMostrada_) {
        // The path is stored before loading, so a file that fails is tried once and not at each
        // refresh. The picture is loaded again when the path changes.
        fotoMostrada_ = v.FotoProduto;
        try {
            Image->LoadFromFile(fotoMostrada_);
        } catch (const std::exception&) {
            Image->Clear();  // a file that is no picture shows none
        }
    }
    lblTaxaEntrega->SetCaption(v.lblTaxaEntrega);
    lblTaxaEntrega->SetVisible(!v.lblTaxaEntrega.empty());
}

// Tag 0 asks for a pre-sale password and 1 for a budget number. The edit's Enter handler reads it
// back, so it is set before the panel can take a key.
void TFrmVendasCaixa::MostraAuxVenda(const std::string& rotulo, int tag) {
    LabelAuxVenda->SetCaption(rotulo);
    EdtAuxVenda->SetTag(tag);
    EdtAuxVenda->Clear();
    PanelAuxVenda->SetVisible(true);
    EdtAuxVenda->SetFocus();
}

// The order of the rows matters, because StringGridKeyDown works with the row number: 0 and 1
// become the Tag of the auxiliary panel, 2 opens the budget list. Nothing is shown when a document
// is already open.
void TFrmVendasCaixa::MenuDAV() {
    if (!Venda_.SemDocumento()) return;
    StringGrid->SetRowCount(3);
    StringGrid->SetCells(0, 0, "PRE VENDA  [Ctrl + P]");
    StringGrid->SetCells(0, 1, "ORÇAMENTO  [Ctrl + O] ");
    StringGrid->SetCells(0, 2, "IMPRIMIR DAV  [Ctrl + D]");
    StringGrid->SetRow(0);
    StringGrid->SetVisible(true);
    StringGrid->SetFocus();
}

void TFrmVendasCaixa::StringGridKeyDown(ui::Word& k) {
    if (k == ui::VK_ESCAPE) {
        k = 0;
        StringGrid->SetVisible(false);
        EdtCodBarra->SetFocus();
        return;
    }
    if (k != ui::VK_RETURN) return;
    k = 0;
    // A grid with no row selected counts as the first row.
    const int linha = std::max(0, StringGrid->Row());
    StringGrid->SetVisible(false);
    if (linha == 2) {
        if (EntraNoForm(dm_, direito::kConsOrcamento)) {
            TFrmConsOrcamento c(this, dm_, &ecf_);
            c.ShowModal();
        }
        EdtCodBarra->SetFocus();
        return;
    }
    MostraAuxVenda(linha == 0 ? "Senha Pré Venda" : "Número do Orçamento", linha);
}

// Enter sends the code to the sale, F2 opens the product search and a letter may open a key group.
// F2 has no branch in FormKeyDown, so as a key it works only with the focus in this field; its
// button calls ConsultaProduto directly.
void TFrmVendasCaixa::EdtCodBarraKeyDown(ui::Word& k, ui::ShiftState) {
    TVendasCaixa& v = Venda_;
    if (k == ui::VK_RETURN) {
        k = 0;
        v.EntraCodigo(EdtCodBarra->Text());
        // The sale decides what the field holds after the code, and Atualiza writes that back; the
        // focus is then set for the next item.
        Atualiza();
        EdtCodBarra->SetFocus();
        return;
    }
    if (k == ui::VK_F2) {
        k = 0;
        ConsultaProduto();
        return;
    }
    if (k >= 'A' && k <= 'Z') {
        if (dm_.VerificaTecla(static_cast<char32_t>(k))) {
            TfrmGrupoTeclas g(this, dm_, static_cast<char>(k), dm_.config.TeclasSemQuantidade);
            if (g.ShowModal() == ui::mrOk) {
                v.InsereItensGrupo(g.Grupo.Produtos);
                Atualiza();
            }
        }
        // The key is consumed; the character itself is still typed.
    }
}

void TFrmVendasCaixa::TrataArquivoParametro() {
    // The name is taken and emptied in one step, so a file is handled once even if the screen is
    // shown again, the sale is open or the file does not exist.
    const std::string arquivo = std::exchange(ArquivoVenda, std::string());
    if (arquivo.empty() || !sys::FileExists(arquivo)) return;
    // A sale resumed open is not mixed with the file's: the file stays for the import window.
    if (!Venda_.SemDocumento()) {
        Aviso("Venda Aberta");
        return;
    }
    TfrmImportaVenda f(this, dm_);
    LigaImportacao(f);
    f.AbrirArquviCaminho(arquivo);
    Atualiza();
    if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
}

// Both ways into an import, the file given at the start and Ctrl+I, need this, so that a budget is
// printed through the same Documentos as on the sale screen.
void TFrmVendasCaixa::LigaImportacao(TfrmImportaVenda& importa) {
    importa.Importacao.ImprimeOrcamento = [this](long long sequencia) { return Documentos.ImprimeOrcamento(sequencia); };
}

void TFrmVendasCaixa::ConsultaProduto() {
    TVendasCaixa& v = Venda_;
    if (!v.bConsultarProduto) return;
    TFrmConsProd c(this, dm_);
    c.SetTag(0);
    c.AoEscolherVenda = [this, &v](const std::string& barra) {
        // The chosen code is added after whatever is already in the field, so text typed before F2
        // is kept and the whole goes in as if typed.
        v.EntraCodigo(EdtCodBarra->Text() + barra);
        Atualiza();
    };
    c.ShowModal();
}

// Reads the setting rather than the key pressed, so the label and the title show the mode actually
// in force even if the change was not accepted.
void TFrmVendasCaixa::MostraEspelho() {
    lblNFCe->SetCaption(dm_.config.VendaEspelho ? "Espelho" : "NFC-e");
    SetCaption(dm_.config.VendaEspelho ? "Vendas MV Nao Fiscal" : "Vendas MV NFC-e");
}

// Handles the Ctrl and Alt commands one after the other, then the function keys in the switch. A
// handled command sets k to zero, which keeps the character out of the focused edit and sends the
// switch to its default.
void TFrmVendasCaixa::FormKeyDown(ui::Word& k, ui::ShiftState s) {
    TVendasCaixa& v = Venda_;
    EstadoVenda& e = Venda();
    // Worked out once on entry; a Ctrl command that opens a sale does not change it for the rest
    // of the call.
    const bool semDocumento = e.CodPreVenda == 0 && e.CodOrcamento == 0 && e.CodOrdemServico == 0 && e.CodVenda == 0;
    // This one clears k before letra is copied, so no other command can follow it.
    if (s.Has(ui::ssCtrl) && k == 'G') {
        ecf_.AbreGavetaECF();
        k = 0;
    }
    const bool ctrl = s.Has(ui::ssCtrl), alt = s.Has(ui::ssAlt);
    // Ctrl and Alt held together on a key that carries both run the Ctrl
    // command, then the Alt one (on the state the first left); a modifier
    // not held runs nothing.
    const ui::Word letra = k;
    if (ctrl && letra == 'C') {
        k = 0;
        if (e.CodVenda > 0) {
            if (v.DadosClienteECF) v.DadosClienteECF();
            v.info2 = "Cliente : " + e.DadosConsumidor.Nome;
            Atualiza();
        } else {
            // With no sale open there is nobody to attach the data to yet; the flag has the
            // consumer asked for when the next sale opens.
            v.InfoCliente = true;
        }
    }
    if (ctrl && letra == 'M') {
        k = 0;
        v.SetProdutoComIMei(!v.ProdutoComIMei());
        Atualiza();
    }
    if (ctrl && (letra == 'P' || letra == 'O' || letra == 'D')) {
        const ui::Word tecla = letra;
        k = 0;
        if (!semDocumento) Aviso("Venda Aberta!");
        else if (tecla == 'P') MostraAuxVenda("Senha Pré Venda", 0);
        else if (tecla == 'O') MostraAuxVenda("Número do Orçamento", 1);
        else if (EntraNoForm(dm_, direito::kConsOrcamento)) {
            TFrmConsOrcamento c(this, dm_, &ecf_);
            c.ShowModal();
            if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        }
    }
    if (ctrl && letra == 'I') {
        k = 0;
        // Without a folder for sale files the key is consumed and nothing else happens.
        if (!util::Trim(dm_.config.PastaArqVendas).empty()) {
            if (semDocumento) {
                if (!EntraNoForm(dm_, direito::kImportaVenda)) return;
                TfrmImportaVenda f(this, dm_);
                LigaImportacao(f);
                f.ShowModal();
                Atualiza();
                if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
            }
            else Aviso("Venda Aberta");
        }
    }
    if (ctrl && letra == 'R') {
        k = 0;
        if (auto recusa = v.VerificaReimpressaoFicha()) {
            Aviso(*recusa);
        } else if (EntraNoForm(dm_, direito::kReimprimeFicha)) {
            gerenciador::TfrmConsVendaFicha r(this);
            r.ImprimeFicha = [this](int codVen, int) { ImprimeFicha(codVen); };
            r.ShowModal();
        }
    }
    if (ctrl && letra == 'F') {
        k = 0;
        // A checkout needs an open sale with a total other than zero and the right to close it.
        // EntraNoForm stands last, so the right is not checked for a sale that cannot be closed
        // anyway.
        if (e.CodVenda > 0 && e.TotalVenda != Currency() && EntraNoForm(dm_, direito::kFechaVenda)) {
            v.bVendaRapida = true;
            PanelNomeProduto->SetCaption("FECHA VENDA");
            // AbreFechamento, when set, takes the place of the built-in checkout; F3 and F5 make
            // the same choice. The true passed here marks a quick sale, where F5 passes false.
            if (AbreFechamento) AbreFechamento();
            else fechamento::AbreFechaVenda(this, dm_, ecf_, v.Fiscal(), v, true, Tag());
            Atualiza();
        }
    }
    if (ctrl && letra == 'N') {
        k = 0;
        if (!v.Fiscal().paf.EmitePED) {
            TfrmNotaFiscalComcomitante n(this);
            n.ShowModal();
            // Cancelling gives zero, which also clears a number entered earlier.
            e.NumeroNF = n.NumeroNF;
            // The invoice opens the sale; an open sale keeps its row.
            if (e.NumeroNF > 0 && e.CodVenda == 0) v.AbreVenda();
            Atualiza();
        }
    }
    if (alt && letra == 'H') {
        k = 0;
        if (!EntraNoForm(dm_, direito::kConsCheque)) return;
        fechamento::TFrmConsCheque f(this, dm_, v);
        f.ShowModal();
        Atualiza();
    }
    if (alt && letra == 'V') {
        k = 0;
        // The seller can be changed only between sales: no sale row and a zero total.
        if (e.CodVenda == 0 && e.TotalVenda == Currency()) {
            consultas::TfrmSelVend sel(this, dm_.IBDatabaseServer(), [&v] {
                if (v.SemDocumento()) MostraModal<TFrmMenuFiscal>();
            });
            sel.cod_vendi = e.VendedorAtual;
            sel.ShowModal();
            // TrocaVendedor reports a refusal by throwing. It is caught here so that it becomes a
            // message instead of going up to NaConexao.
            try {
                v.TrocaVendedor(sel.Vendedor());
            } catch (const std::exception& erro) {
                Aviso(erro.what());
            }
            Atualiza();
        } else {
            Aviso("Venda aberta");
        }
    }
    if (alt && letra == 'M') {
        k = 0;
        if (v.SemDocumento()) MostraModal<TFrmMenuFiscal>();
    }
    if (alt && (letra == 'P' || letra == 'N')) {
        k = 0;
        v.IniciaPrograma(letra == 'P' ? "MVBalcao.exe" : "MVNFe.exe");
    }
    switch (k) {
    case ui::VK_F1:
        if (e.CodVenda < 1) {
            SetTag(4);
            Close();
        } else {
            Aviso("Venda aberta");
        }
        break;
    case ui::VK_F3:
        if (v.bVendaRapida) {
            // An earlier quick sale's checkout did not run it (something was paid already).
            Aviso("Venda Aberta");
        } else if (e.CodVenda > 0 && e.TotalVenda != Currency() && EntraNoForm(dm_, direito::kFechaVenda)) {
            // Set before anything is drawn: an F5 typed meanwhile must not open a second checkout.
            e.PressF3 = true;
            // Its destructor puts the screen back however the checkout ends, an exception
            // included. It runs at the end of this branch, before Atualiza redraws the panel.
            struct Fim {
                TFrmVendasCaixa& t;
                ~Fim() {
                    t.HoraData->Hide();
                    t.Venda_.bVendaRapida = false;
                    // The checkout clears it; a checkout that never opened must not leave F5 blocked.
                    Venda().PressF3 = false;
                }
            } fim{*this};
            HoraData->Show();
            // Lets the "Aguarde" text be painted before the checkout takes over. Pending keys are
            // delivered here as well, which is why PressF3 is already set.
            ui::Application::ProcessMessages();
            v.bVendaRapida = true;
            PanelNomeProduto->SetCaption("FECHA VENDA");
            if (AbreFechamento) AbreFechamento();
            else fechamento::AbreFechaVenda(this, dm_, ecf_, v.Fiscal(), v, true, Tag());
        }
        Atualiza();
        break;
    case ui::VK_F5:
        // The button's F5 does not look at the quick sale's flag.
        if ((botao_ || !e.PressF3) && e.CodVenda > 0 && e.TotalVenda != Currency() &&
            EntraNoForm(dm_, direito::kFechaVenda)) {
            PanelNomeProduto->SetCaption("FECHA VENDA");
            // The key (not its button) tells the checkout it was opened by F5.
            e.PressF5 = !botao_;
            v.bVendaRapida = false;
            if (AbreFechamento) AbreFechamento();
            else fechamento::AbreFechaVenda(this, dm_, ecf_, v.Fiscal(), v, false, Tag());
            e.PressF5 = false;
            Atualiza();
        }
        break;
    case ui::VK_F11: {
        // The customer window is opened without instalments, since only the customer and the sale
        // type are wanted before the checkout. Leaving it unconfirmed keeps the two lines as they
        // were.
        fechamento::TFrmDadosCliente d(this, dm_);
        d.Dados.Tag = 0;
        d.SemParcelas();
        d.Mostra();
        d.ShowModal();
        // Confirmed, the screen names the customer and the sale type whose prices the next items take.
        if (d.Dados.Confirmou) {
            v.info2 = "Cliente : " + d.Dados.Cliente.NOME_CLI;
            v.info3 = "Tipo venda : " + d.Dados.NomeTipoVenda;
        }
        Atualiza();
        if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        break;
    }
    case ui::VK_F12: {
        fechamento::TFrmFormasPagamento f(this, dm_);
        f.ShowModal();
        Atualiza();
        if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
        break;
    }
    case ui::VK_F4:
        // The register's TP_EMISSAO, where it names one, holds against the key.
        dm_.SetVendaEspelho(!dm_.config.VendaEspelho);
        MostraEspelho();
        break;
    case ui::VK_F6:
        AbreCampoDoItem(*EdtQuant);
        break;
    case ui::VK_F7:
    case ui::VK_F8:
        // F7 takes the discount as a percentage and F8 as an amount. The kind is stored before the
        // field opens, so what is typed is read with the right meaning; without the permission the
        // key does nothing.
        if (e.PermiteDescontoItem) {
            v.sTipoDesc = k == ui::VK_F7 ? "%" : "$";
            DescSimb->SetCaption(k == ui::VK_F7 ? "%" : "R$");
            AbreCampoDoItem(*EdtDescontoItem);
        }
        break;
    case ui::VK_F9:
        if (auto recusa = v.VerificaCancelaItem()) {
            Aviso(*recusa);
        } else if (EntraNoForm(dm_, direito::kCancelaItem)) {
            // Draws the sale's current panel text behind the window. TFrmCancelaItem clears that
            // text on closing, and the second Atualiza takes it off the screen.
            Atualiza();
            TFrmCancelaItem c(this, v);
            c.Supervisor = [this] {
                return TfrmAuthUser::Autenticar(dm_, "Autenticação de supervisor - Cancelar Item");
            };
            c.ShowModal();
            Atualiza();
        }
        break;
    case ui::VK_F10:
        // The supervisor signs in after the operator confirms, and the answer goes to CancelaTudo,
        // which receives it whether or not the sign-in succeeded.
        if (e.CodVenda >= 1 && common::MensagemDialogo("Confirma cancelamento da venda?", "Cancelar", "PERGUNTA")) {
            PanelNomeProduto->SetCaption("CANCELANDO VENDA");
            v.CancelaTudo(true, TfrmAuthUser::Autenticar(dm_, "Autenticação de Supervisor - Cancelar Venda"));
            Atualiza();
        }
        break;
    // Keys with no command leave k untouched, so ordinary typing still reaches the focused field.
    default: return;
    }
    k = 0;
    // The quantity and discount edits: Enter ends the entry and goes back to the code.
    (void)s;
}

}  // namespace pos
