// Key tables of the sale screen and the windows its keys open (item
// cancellation, scale, IMEI, manual invoice, ticket reprint, product lookups,
// quick-key groups), each opened by its opener on the started program.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/produto_forms.h"
#include "pos/forms/venda_campo_forms.h"
#include "pos/forms/venda_item_forms.h"
#include "pos/forms/vendas_caixa.h"

#include <platform/sys/ini.h>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasVenda : public testing::TeclasPDV {
protected:
    static TFrmVendasCaixa& Tela(ui::Form& f) { return dynamic_cast<TFrmVendasCaixa&>(f); }
    // The sale screen as the main window's "Vendas ECF" opens it, the day open.
    testing::AbreJanela Vendas() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
    }
    // A row's open sale is cancelled before the screen closes; F1's Tag keeps the program.
    static void Desfaz(ui::Form& f) {
        auto& v = Tela(f);
        if (Venda().CodVenda > 0) v.Venda_.CancelaTudo(false);
        v.SetTag(4);
    }
    void Tabela(const std::vector<LinhaTecla>& linhas) { RodaTabela(linhas, Vendas(), Desfaz); }
    // Items sold by the code field's Enter.
    static std::function<void(ui::Form&)> Vende(int itens) {
        return [itens](ui::Form& f) {
            for (int i = 0; i < itens; ++i) {
                Tela(f).EdtCodBarra->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
            }
        };
    }
    // A row with `antes` followed by a dialog's answer whose text is checked.
    LinhaTecla ComVenda(LinhaTecla l, int itens) {
        const auto antes = l.antes;
        l.antes = [itens, antes](ui::Form& f) {
            Vende(itens)(f);
            if (antes) antes(f);
        };
        return l;
    }
    static std::function<std::string(ui::Form&)> Foco(const char* campo) {
        return [campo](ui::Form&) {
            const std::string f = ui::testing::NomeDoFoco();
            return f == campo ? std::string() : "the focus on " + f;
        };
    }
};

// The sale screen's command table, with no document open and with a sale.
TEST_F(TeclasVenda, TelaDeVendas) {
    // A register of mirror sales without TEF: its checkouts close with no service outside.
    NoPrograma([&](Programa&) {
        AbreODia();
        LinhaTecla item{"sale: Enter in the code sells", "EdtCodBarra", "7896006711117{Enter}", Efeito::Foco,
                        "EdtCodBarra"};
        item.confere = [](ui::Form&) { return Venda().CodVenda > 0 ? "" : "no sale opened"; };
        LinhaTecla semF{"sale: the code field refuses F", "EdtCodBarra", "f1F", Efeito::Valor, "1", "EdtCodBarra"};
        LinhaTecla ctrlC{"sale: Ctrl+C with no sale", "EdtCodBarra", "{Ctrl+C}", Efeito::Confere, ""};
        ctrlC.confere = [](ui::Form& f) { return Tela(f).Venda_.InfoCliente ? "" : "the consumer not asked for"; };
        LinhaTecla ctrlM{"sale: Ctrl+M", "EdtCodBarra", "{Ctrl+M}", Efeito::Confere, ""};
        ctrlM.confere = [](ui::Form& f) { return Tela(f).Venda_.ProdutoComIMei() ? "" : "the IMEI mode off"; };
        LinhaTecla ctrlP{"sale: Ctrl+P", "EdtCodBarra", "{Ctrl+P}", Efeito::Foco, "EdtAuxVenda"};
        ctrlP.confere = [](ui::Form& f) {
            return Tela(f).LabelAuxVenda->Caption() == "Senha Pré Venda" ? "" : Tela(f).LabelAuxVenda->Caption();
        };
        LinhaTecla ctrlO{"sale: Ctrl+O", "EdtCodBarra", "{Ctrl+O}", Efeito::Foco, "EdtAuxVenda"};
        ctrlO.confere = [](ui::Form& f) {
            return Tela(f).LabelAuxVenda->Caption() == "Número do Orçamento" ? "" : Tela(f).LabelAuxVenda->Caption();
        };
        LinhaTecla escAux{"sale: Esc in the DAV panel", "EdtCodBarra", "{Ctrl+P}{Esc}", Efeito::Foco, "EdtCodBarra"};
        escAux.confere = [](ui::Form& f) { return Tela(f).PanelAuxVenda->Visible() ? "the panel still shown" : ""; };
        LinhaTecla f1{"sale: F1 with no sale", "EdtCodBarra", "{F1}", Efeito::Fecha, ""};
        f1.confere = [](ui::Form& f) { return Tela(f).Tag() == 4 ? "" : "Tag " + std::to_string(Tela(f).Tag()); };
        LinhaTecla f6{"sale: F6", "EdtCodBarra", "{F6}", Efeito::Foco, "EdtQuant"};
        LinhaTecla quant{"sale: Enter in the quantity", "EdtCodBarra", "{F6}2{Enter}", Efeito::Foco, "EdtCodBarra"};
        LinhaTecla f7{"sale: F7", "EdtCodBarra", "{F7}", Efeito::Valor, "%", "DescSimb"};
        f7.confere = Foco("EdtDescontoItem");
        LinhaTecla f8{"sale: F8", "EdtCodBarra", "{F8}", Efeito::Valor, "R$", "DescSimb"};
        f8.confere = Foco("EdtDescontoItem");
        LinhaTecla descontoEnter{"sale: Enter in the item's discount", "EdtCodBarra", "{F8}1{Enter}", Efeito::Foco,
                                 "EdtCodBarra"};
        LinhaTecla f4{"sale: F4", "EdtCodBarra", "{F4}", Efeito::Confere, ""};
        f4.confere = [](ui::Form& f) {
            // The register's TP_EMISSAO may hold the kind; the caption follows the state either way.
            const std::string agora = Tela(f).lblNFCe->Caption();
            return agora == "Espelho" || agora == "NFC-e" ? "" : "lblNFCe " + agora;
        };
        LinhaTecla dav{"sale: the DAV menu's Esc", "StringGrid", "{Esc}", Efeito::Foco, "EdtCodBarra"};
        dav.antes = [](ui::Form& f) { Tela(f).MenuDAV(); };
        LinhaTecla davEnter{"sale: the DAV menu's Enter", "StringGrid", "{Enter}", Efeito::Foco, "EdtAuxVenda"};
        davEnter.antes = dav.antes;
        davEnter.confere = ctrlP.confere;
        Tabela({
            item,
            semF,
            {"sale: F2 in the code", "EdtCodBarra", "{F2}", Efeito::Abre, "FrmConsProd"},
            {"sale: a quick-key letter", "EdtCodBarra", "b", Efeito::Abre, "frmGrupoTeclas"},
            ctrlC,
            ctrlM,
            {"sale: Ctrl+N", "EdtCodBarra", "{Ctrl+N}", Efeito::Abre, "Notas Fiscal Manual"},
            {"sale: Alt+H", "EdtCodBarra", "{Alt+H}", Efeito::Abre, "FrmConsCheque"},
            {"sale: Alt+M with no document", "EdtCodBarra", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
            ctrlP,
            ctrlO,
            escAux,
            {"sale: Ctrl+D with no document", "EdtCodBarra", "{Ctrl+D}", Efeito::Abre, "Consulta de Orçamento"},
            {"sale: Alt+V with no sale", "EdtCodBarra", "{Alt+V}", Efeito::Abre, "Selecionar vendedor"},
            Dialogo("sale: Ctrl+R where the register prints no tickets", "EdtCodBarra", "{Ctrl+R}",
                    "Atenção! Caixa não habilitado para imprimir ficha!\rPara utilizar esta função habilite a impressão "
                    "em \rMirvanel > Cadastros > Caixa"),
            f1,
            f4,
            f6,
            Dialogo("sale: a quantity of 0", "EdtCodBarra", "{F6}0{Enter}", "Digite a Quantidade"),
            quant,
            f7,
            f8,
            Dialogo("sale: a negative item discount", "EdtCodBarra", "{F8}-1{Enter}", "Desconto não pode ser negativo"),
            descontoEnter,
            Dialogo("sale: F9 with no sale", "EdtCodBarra", "{F9}", "Venda não Aberta"),
            {"sale: F11", "EdtCodBarra", "{F11}", Efeito::Abre, "Informações do Cliente"},
            {"sale: F12", "EdtCodBarra", "{F12}", Efeito::Abre, "Tabela de Preço"},
            dav,
            davEnter,
        });

        // With a sale open. Ctrl+F and F3: the quick sale, closed in one step by its checkout.
        const auto rapida = [this](const char* tecla) {
            auto vistos = std::make_shared<std::vector<std::string>>();
            auto fila = std::make_shared<std::size_t>();
            LinhaTecla l{std::string("sale: ") + tecla + " with a sale", "EdtCodBarra", tecla, Efeito::Confere, ""};
            const auto registra = Registra(vistos, 6);
            l.antes = [this, registra, fila](ui::Form& f) {
                Vende(1)(f);
                *fila = ModaisNaFila();
                registra(f);
            };
            // The checkout closes the sale at once and the screen is free again.
            l.confere = [this, vistos, fila](ui::Form&) -> std::string {
                DescartaModaisAlem(*fila);
                std::string r;
                for (const auto& v : *vistos) r += "[" + v + "] ";
                if (Venda().CodVenda != 0) return "the sale still open: " + r;
                return Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = (SELECT MAX(COD_VEN) FROM "
                          "VENDAS)") != "0"
                           ? ""
                           : "no payment recorded: " + r;
            };
            return l;
        };
        Tabela({
            ComVenda({"sale: Ctrl+C with a sale", "EdtCodBarra", "{Ctrl+C}", Efeito::Abre, "Dados do Cliente \\[ECF\\]"},
                     1),
            ComVenda(Dialogo("sale: Ctrl+P with a sale", "EdtCodBarra", "{Ctrl+P}", "Venda Aberta!"), 1),
            ComVenda(Dialogo("sale: Ctrl+O with a sale", "EdtCodBarra", "{Ctrl+O}", "Venda Aberta!"), 1),
            ComVenda(Dialogo("sale: Ctrl+D with a sale", "EdtCodBarra", "{Ctrl+D}", "Venda Aberta!"), 1),
            ComVenda(Dialogo("sale: Alt+V with a sale", "EdtCodBarra", "{Alt+V}", "Venda aberta"), 1),
            ComVenda(Dialogo("sale: Ctrl+R with a sale", "EdtCodBarra", "{Ctrl+R}", "Venda Aberta"), 1),
            ComVenda(Dialogo("sale: F1 with a sale", "EdtCodBarra", "{F1}", "Venda aberta"), 1),

            ComVenda({"sale: F5 with a sale", "EdtCodBarra", "{F5}", Efeito::Abre, "Fechamento da Venda"}, 1),
            ComVenda(Dialogo("sale: F9 with one item", "EdtCodBarra", "{F9}", "Venda com 1 Item, tem que cancelar a venda"),
                     1),
            ComVenda({"sale: F9 with two items", "EdtCodBarra", "{F9}", Efeito::Abre, "Cancelamento de Item"}, 2),
            ComVenda(Dialogo("sale: F10 with a sale", "EdtCodBarra", "{F10}", "Confirma cancelamento da venda?", false),
                     1),
            rapida("{Ctrl+F}"),
            rapida("{F3}"),
        });
    }, {"UPDATE CAIXA SET IMPRIME_FICHA = 'N', TEF_CAI = 'N', TP_EMISSAO = 2"});
}

}  // namespace
}  // namespace pos

namespace pos {
namespace {

// The windows the sale screen's keys open: item cancellation (F9), the
// product lookup (F2) and its barcode check, the unknown code's notice, the
// quick-key group (a letter), the price and quantity prompt ("P"), the
// manual invoice (Ctrl+N), the IMEI (Ctrl+M and an item).
TEST_F(TeclasVenda, JanelasDaTela) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tela = [this](const char* teclas, std::function<void(ui::Form&)> antes = {}) {
            return PelaTecla(Vendas(), "EdtCodBarra", teclas, std::move(antes), Desfaz);
        };
        // Item cancellation, the sale with two items.
        LinhaTecla cancela{"item cancellation: Enter on an item", "EdtItem", "1{Enter}", Efeito::Fecha, ""};
        cancela.confere = [this](ui::Form&) {
            return Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE CANCELADO = 1 AND COD_VEN = (SELECT MAX(COD_VEN) FROM "
                      "VENDAS)") == "1"
                       ? ""
                       : "the item not cancelled";
        };
        RodaTabela(
            {
                {"item cancellation: shown on the item", "", "", Efeito::Foco, "EdtItem"},
                {"item cancellation: digits only", "EdtItem", "a1b", Efeito::Valor, "1", "EdtItem"},
                {"item cancellation: three digits", "EdtItem", "1234", Efeito::Valor, "123", "EdtItem"},
                Dialogo("item cancellation: Enter with no item", "EdtItem", "{Enter}",
                        "Digite a Ordem do Item no Cupom Fiscal"),
                cancela,
                {"item cancellation: Esc", "EdtItem", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{F9}", Vende(2)));

        // The product lookup.
        LinhaTecla busca{"product lookup: Enter in the search", "EdtConsulta", "REFRIGERANTE{Enter}", Efeito::Foco,
                         "Grade"};
        LinhaTecla escolhe{"product lookup: Enter in the grid sells the row", "EdtConsulta",
                           "REFRIGERANTE{Enter}{Enter}", Efeito::Fecha, ""};
        escolhe.confere = [](ui::Form&) { return Venda().CodVenda > 0 ? "" : "nothing sold"; };
        LinhaTecla f3{"product lookup: F3 in the grid", "EdtConsulta", "REFRIGERANTE{Enter}{F3}", Efeito::Foco,
                      "EdtConsulta"};
        LinhaTecla f2{"product lookup: F2", "EdtConsulta", "{F2}", Efeito::Abre, "Consulta por Código de Barras"};
        f2.confere = [](ui::Form& f) {
            return dynamic_cast<TFrmConsProd&>(f).EdtConsulta->Focused() ? "" : "not back on the search";
        };
        RodaTabela(
            {
                {"product lookup: shown on the search", "", "", Efeito::Foco, "EdtConsulta"},
                {"product lookup: the search in upper case", "EdtConsulta", "ref", Efeito::Valor, "REF", "EdtConsulta"},
                busca,
                escolhe,
                f3,
                f2,
                {"product lookup: Alt+M", "EdtConsulta", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"product lookup: Esc", "EdtConsulta", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{F2}"));

        // The barcode check its F2 opens.
        // The station pads codes to 6 digits: a 13-digit barcode is looked up whole.
        LinhaTecla preco{"barcode check: Enter with a barcode", "EdtCodBarra", "7896006711117{Enter}", Efeito::Confere,
                         ""};
        auto vistosPreco = std::make_shared<std::vector<std::string>>();
        preco.antes = Registra(vistosPreco, 1);
        preco.confere = [this, vistosPreco](ui::Form& f) {
            DescartaModaisAlem(0);
            const std::string n = dynamic_cast<TFrmConsProdCodBarra&>(f).EdtNome->Caption();
            return n.empty() ? "no product shown " + (vistosPreco->empty() ? std::string() : (*vistosPreco)[0]) : "";
        };
        RodaTabela(
            {
                preco,
                Dialogo("barcode check: an unknown barcode", "EdtCodBarra", "1{Enter}", "Produto não Cadastrado"),
                {"barcode check: Alt+M", "EdtCodBarra", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"barcode check: Esc", "EdtCodBarra", "{Esc}", Efeito::Fecha, ""},
            },
            PelaTecla(tela("{F2}"), "EdtConsulta", "{F2}"));

        // The notice of a code no product has.
        RodaTabela(
            {
                {"unknown code notice: Alt+M", "", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"unknown code notice: Esc", "", "{Esc}", Efeito::Fecha, ""},
            },
            tela("999999999{Enter}"));

        // The quick-key group of "B": a digit ticks its slot and opens its
        // quantity, Enter ends it, the group's letter sells.
        LinhaTecla vende{"quick keys: the group's letter sells", "", "1{Enter}b", Efeito::Fecha, ""};
        vende.confere = [](ui::Form& f) {
            return f.ModalResult() == ui::mrOk ? "" : "not confirmed";
        };
        LinhaTecla digito{"quick keys: a digit ticks its slot", "", "1", Efeito::Confere, ""};
        digito.confere = [](ui::Form& f) {
            const std::string c = dynamic_cast<TfrmGrupoTeclas&>(f).Slots[1]->Caption();
            return c.find("[X]") != std::string::npos ? "" : "slot 1 shows " + c;
        };
        RodaTabela(
            {
                digito,
                vende,
                {"quick keys: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"quick keys: Esc with a slot ticked", "", "1{Enter}{Esc}", Efeito::Fecha, ""},
            },
            tela("b"));

        // "P" before the code asks the price: Enter moves on, Esc cancels.
        RodaTabela(
            {
                {"price prompt: Enter in the price", "EdtValorUnitario", "{Enter}", Efeito::Foco, "BtnOk"},
                {"price prompt: Esc", "EdtValorUnitario", "{Esc}", Efeito::Fecha, ""},
            },
            tela("P7896006711117{Enter}"));

        // The manual invoice: digits only, its OK opens the sale.
        LinhaTecla nota{"manual invoice: Enter with a number", "edtNumNota", "123{Enter}", Efeito::Fecha, ""};
        nota.confere = [](ui::Form& f) {
            return dynamic_cast<TfrmNotaFiscalComcomitante&>(f).NumeroNF == 123 ? "" : "no invoice number";
        };
        RodaTabela(
            {
                {"manual invoice: digits only", "edtNumNota", "a1b", Efeito::Valor, "1", "edtNumNota"},
                {"manual invoice: Enter with none", "edtNumNota", "{Enter}", Efeito::Foco, "edtNumNota"},
                nota,
                {"manual invoice: Esc", "edtNumNota", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{Ctrl+N}"));

        // The IMEI of the item sold in IMEI mode.
        LinhaTecla imei{"IMEI: Enter with the IMEI", "edtImei", "123456789012345{Enter}", Efeito::Fecha, ""};
        RodaTabela(
            {
                {"IMEI: Enter with none", "edtImei", "{Enter}", Efeito::Foco, "edtImei"},
                imei,
                {"IMEI: Esc", "edtImei", "{Esc}", Efeito::Fecha, ""},
            },
            tela("{Ctrl+M}7896006711117{Enter}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// A register that prints tickets: Ctrl+R on the sale screen opens the reprint
// of its last sales, where Esc and "&Sair" close and Enter in the sales asks
// to print the chosen one's ticket (answered No, the list stays).
TEST_F(TeclasVenda, ReimpressaoDeFicha) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // One sale of the day closed by the keys: the code, F5, the checkout's F5.
        Vendas()([&](ui::Form& f) {
            auto vistos = std::make_shared<std::vector<std::string>>();
            OnNextModal([this, vistos](ui::Form& c) {
                Registra(vistos, 2)(c);
                EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
            });
            Tela(f).EdtCodBarra->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}{F5}"));
            DescartaModaisAlem(0);
            EXPECT_EQ(Venda().CodVenda, 0) << "the sale not closed";
            Desfaz(f);
            Fecha(f);
        });
        RodaTabela({{"sale: Ctrl+R", "EdtCodBarra", "{Ctrl+R}", Efeito::Abre, "^Reimpressão de Ficha - Últimas Vendas"}},
                   Vendas(), Desfaz);
        const auto reimpressao = PelaTecla(Vendas(), "EdtCodBarra", "{Ctrl+R}", {}, Desfaz);
        // Shown on the last sale, its item listed: Enter there needs no move first.
        LinhaTecla ultima{"ticket reprint: shown on the last sale and its items", "", "", Efeito::Confere, ""};
        ultima.confere = [](ui::Form& f) -> std::string {
            auto* vendas = dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "DBGrid1"));
            auto* itens = dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "DBGrid2"));
            if (vendas->Row() != 1) return "the current row is " + std::to_string(vendas->Row());
            return itens->Cells(0, 1).empty() ? "no item of the sale listed" : "";
        };
        RodaTabela(
            {
                ultima,
                {"ticket reprint: Esc", "DBGrid1", "{Esc}", Efeito::Fecha, ""},
                {"ticket reprint: Enter on Sair", "BtnSair", "{Enter}", Efeito::Fecha, ""},
                Dialogo("ticket reprint: Enter in the sales asks", "DBGrid1", "{Enter}", "Deseja imprimir a ficha?", false),
            },
            reimpressao);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2, IMPRIME_FICHA = 'S'"});
}

// The sale screen's other windows: the seller choice (Alt+V), the sale
// file's import (Ctrl+I), the items of the sale (the coupon's menu row),
// the scale (a weighed product), the DAV panel's Enter loading a pre-sale,
// and the main window's sales consult.
TEST_F(TeclasVenda, OutrasJanelas) {
    // The station's folder of sale files, read at start.
    platform::sys::TIniFile(platform::sys::FindFileNoCase(home.Path(), "PafEcf.ini"))
        .WriteString("ConfiguracaoLocal", "PastaArqVendas", home.Path() + "vendas/");
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tela = [this](const char* teclas, std::function<void(ui::Form&)> antes = {}) {
            return PelaTecla(Vendas(), "EdtCodBarra", teclas, std::move(antes), Desfaz);
        };
        // The seller choice: Esc keeps the caller's seller, Alt+M the fiscal menu.
        RodaTabela(
            {
                {"seller choice: shown on the code", "", "", Efeito::Foco, "cod_vend"},
                {"seller choice: Alt+M", "cod_vend", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"seller choice: Esc", "cod_vend", "2{Esc}", Efeito::Fecha, ""},
            },
            tela("{Alt+V}"));
        // The import: Esc closes.
        RodaTabela({{"import: Esc", "", "{Esc}", Efeito::Fecha, ""}}, tela("{Ctrl+I}"));
        // The items of the open sale from the coupon's menu row; "Gravar e fechar" keeps the key.
        const auto itens = [this](const std::function<void(ui::Form&)>& naJanela) {
            Vendas()([&](ui::Form& f) {
                Vende(1)(f);
                OnNextModal([&](ui::Form& i) { naJanela(i); });
                Tela(f).ItensdaVendaNFCe1->Click();
                Desfaz(f);
                Fecha(f);
            });
        };
        // With no key typed, as the edge case: the sale's key and protocol written empty.
        LinhaTecla grava{"sale items: Enter on Gravar e fechar", "btnGravar", "{Enter}", Efeito::Fecha, ""};
        grava.confere = [this](ui::Form&) -> std::string {
            return Um("SELECT COALESCE(CHAVE_NFCE, 'null') || '/' || COALESCE(NFCE_PROTOCOLO, 'null') FROM VENDAS WHERE "
                      "COD_VEN = " + std::to_string(Venda().CodVenda)) == "/"
                       ? ""
                       : "the key and protocol not written";
        };
        RodaTabela({grava, {"sale items: Esc", "edtchave", "{Esc}", Efeito::Fecha, ""}}, itens);
        // The scale of a weighed product: Esc, Alt+M (no sale opened before the weight).
        RodaTabela(
            {
                {"scale: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"scale: Alt+M", "", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
            },
            tela("000123{Enter}"));

        // A pre-sale typed into the DAV panel (Ctrl+P) is loaded into the sale.
        Sql({"INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, DATA_PRE, COD_CLI, COD_VEND, COD_TPV, STATUS_PRE, "
             "SENHA_FECHAR_VENDA, SEQUENCIA_PAF, TOTAL_PRE) VALUES (901, 1, CURRENT_DATE, 1, 1, 1, 0, '901', 901, 27.90)",
             "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(901, 1, 2701, 1, 27.90, 0, 0)"});
        LinhaTecla carrega{"sale: Enter in the DAV panel loads the pre-sale", "EdtCodBarra", "{Ctrl+P}901{Enter}",
                           Efeito::Confere, ""};
        carrega.confere = [](ui::Form&) { return Venda().CodPreVenda == 901 ? "" : "the pre-sale not loaded"; };
        RodaTabela({carrega}, Vendas(), Desfaz);

        // The sales consult of the main window: shown on the period, F2 in the customer, Esc.
        LinhaTecla f2{"sales consult: F2 in the customer", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"};
        f2.antes = [](ui::Form& f) {
            auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
            c->SetItemIndex(c->Items().IndexOf("CLIENTE"));
            c->OnChange(*c);
        };
        RodaTabela(
            {
                {"sales consult: Esc", "ComboCons", "{Esc}", Efeito::Fecha, ""},
                f2,
            },
            PeloMenu("C1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

}  // namespace
}  // namespace pos
