// The keys of the sale, customer, seller, station and hotel windows, pressed
// on the real windows of the back office signed in on the demo station: each
// row puts the focus where a user has it, presses the key (or clicks) and
// checks what the window does.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>
#include "backoffice/products/tests/receita_stub.h"

#include <filesystem>

namespace backoffice::testing {
namespace {

namespace v = backoffice::sales;

class TeclasSales : public EstacaoTeclas {};

class TeclasVendas : public TeclasSales {
protected:
    // The default customer of a sale asks no situation of the customer.
    static std::string ClientePadrao() { return Um("SELECT CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = 1"); }
    static std::function<void(ui::Form&)> Cabecalho() {
        return Digita({{"EdtCodcli", ClientePadrao()}, {"EdtCodTPV", "1"}, {"EdtCodVend", "1"}}, [](ui::Form&) {
            PressKey(ui::VK_TAB);
            Clica("BtnGravar");
        });
    }
    // "&OK" on the closing: the payment recorded ("Venda atualizada com sucesso."), no receipt.
    Passo Pago() {
        return [this](ui::Form&) {
            Messages().Answer(ui::IDOK);
            Messages().Answer(ui::IDNO);
            Clica("BtnOk");
        };
    }
    static std::function<void(ui::Form&)> ComUmItem() {
        return Depois(Cabecalho(), Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "1"}}, [](ui::Form&) { Clica("BtnGrava"); }));
    }
};

// The sale entry (M002): header, items, Ctrl+P, Ctrl+Z, F12 to the closing.
TEST_F(TeclasVendas, Venda) {
    const auto cabecalho = Cabecalho();
    RodaTabela(
        {
            {"Vendas", "", "", Efeito::Foco, "EdtData"},
            {"Vendas", "EdtData", "{Enter}", Efeito::Foco, "EdtCodcli"},
            // Enter from a code goes on to the next field (its name), past the mouse's "..." and "+".
            {"Vendas", "EdtCodcli", "1{Enter}", Efeito::Foco, "EdtNomecli"},
            {"Vendas", "EdtCodTPV", "1{Enter}", Efeito::Foco, "EdtNomeTPV", {}, 0, Digita({{"EdtCodcli", ClientePadrao()}})},
            {"Vendas", "EdtCodVend", "1{Enter}", Efeito::Foco, "EdtNomeVend", {}, 0,
             Digita({{"EdtCodcli", ClientePadrao()}, {"EdtCodTPV", "1"}})},
            // Customer: F2 the lookup (Tag 10), F3 its register; an empty code is asked for.
            {"Vendas", "EdtCodcli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Vendas", "EdtCodcli", "{F3}", Efeito::Abre, "FrmCadCli$"},
            {"Vendas", "EdtCodcli", "{Tab}", Efeito::Mensagem, "Digite o Código do Cliente"},
            // Sale type F2 (Tag 3), F3; seller F2 (Tag 2), F3.
            {"Vendas", "EdtCodTPV", "{F2}", Efeito::Abre, "FrmConsTipoVenda$", {}, 0, Digita({{"EdtCodcli", ClientePadrao()}})},
            {"Vendas", "EdtCodTPV", "{F3}", Efeito::Abre, "FrmCadTipoVenda$", {}, 0, Digita({{"EdtCodcli", ClientePadrao()}})},
            {"Vendas", "EdtCodVend", "{F2}", Efeito::Abre, "FrmConsVend$", {}, 0,
             Digita({{"EdtCodcli", ClientePadrao()}, {"EdtCodTPV", "1"}})},
            {"Vendas", "EdtCodVend", "{F3}", Efeito::Abre, "FrmCadVend$", {}, 0,
             Digita({{"EdtCodcli", ClientePadrao()}, {"EdtCodTPV", "1"}})},
            // F6: the sale opened, the product focused.
            {"Vendas", "", "", Efeito::Foco, "EdtCodPro", {}, 0, cabecalho},
            // The base's tool-bar keys are not this window's: F6 saves nothing.
            {"Vendas", "EdtCodVend", "1{F6}", Efeito::Foco, "EdtCodVend", {}, 0,
             Digita({{"EdtCodcli", ClientePadrao()}, {"EdtCodTPV", "1"}})},
            {"Vendas", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd$", {}, 0, cabecalho},
            {"Vendas", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, cabecalho},
            {"Vendas", "EdtCodPro", "2704{Tab}", Efeito::Foco, "EdtQuant", {}, 0, cabecalho},
            // Ctrl+P: the product lookup to browse (Tag 999).
            {"Vendas", "EdtCodPro", "{Ctrl+P}", Efeito::Abre, "FrmConsProd$", {}, 0, cabecalho},
            // Ctrl+Z: the pre-sale password panel; Esc hides it.
            {"Vendas", "EdtData", "{Ctrl+Z}", Efeito::Foco, "EdtAuxVenda"},
            // Enter with a password no open pre-sale has.
            {"Vendas", "EdtData", "{Ctrl+Z}999{Enter}", Efeito::Mensagem, "Pré-Venda não encontrada"},
            {"Vendas", "EdtData", "{Ctrl+Z}{Esc}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (!f.Showing()) return "the window closed";
                 return ControleDe(f, "PanelAuxVenda")->Visible() ? "the panel still shown" : "";
             }},
            // F12 without items; with one: the closing, modally.
            {"Vendas", "EdtCodPro", "{F12}", Efeito::Mensagem, "Nenhum Item Lançado", {}, 0, cabecalho},
            {"Vendas", "EdtCodPro", "{F12}", Efeito::Abre, "^Fechamento da Venda \\| FrmFechaVenda$", {}, 0, ComUmItem()},
            // An open sale is not left.
            {"Vendas", "EdtCodPro", "{Esc}", Efeito::Mensagem, "Venda Aberta", {}, 0, cabecalho},
            {"Vendas", "EdtData", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M002"));
}

// The sale closing: Esc closes, Enter moves on; recording the payment asks
// for the receipt; "Gerar NF" opens the invoice data form.
TEST_F(TeclasVendas, FechamentoDaVenda) {
    ComRelatorios();
    struct {
        std::string caption;
        int tag = -1;
        std::string emissao;
    } nota;
    const auto fechamento = DeOutra(DoMenu("M002"),
                                     [](ui::Form& f) {
                                         ComUmItem()(f);
                                         PressKey(ui::VK_F12);
                                     });
    RodaTabela(
        {
            {"Fechamento da Venda", "", "{Esc}", Efeito::Fecha, ""},
            // Flow's end: the payment recorded, the non-fiscal receipt offered.
            {"Fechamento da Venda", "", "", Efeito::Mensagem, "Deseja imprimir comprovante não fiscal?", {}, ui::IDNO,
             [this](ui::Form&) { Messages().Answer(ui::IDOK); },  // "Venda atualizada com sucesso." first
             {}, "BtnOk"},
            // Enter moves on from the field the closing starts on.
            {"Fechamento da Venda", "", "{Enter}", Efeito::Foco, "EdtPercentualDesconto"},
            // Enter on the last payment form's amount moves on to "&OK".
            {"Fechamento da Venda", "", "{Enter}", Efeito::Foco, "BtnOk", {}, 0,
             [](ui::Form& f) {
                 Clica("DBGridFormas");
                 for (std::size_t i = 1; i < dynamic_cast<v::TFrmFechaVenda&>(f).Formas().size(); ++i) PressKey(ui::VK_DOWN);
             }},
            // "Gerar NF", enabled once the payment is recorded: the invoice data form (Tag 0) dated as the sale.
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0,
             Depois(Pago(), [this, &nota](ui::Form&) {
                 OnNextModal([&nota](ui::Form& m) {
                     nota = {m.Caption(), m.Tag(), Texto(m, "EdtDataEmissao")};
                     m.SetModalResult(ui::mrCancel);
                 });
             }),
             [&](ui::Form& f) -> std::string {
                 if (nota.caption != "Dados Nota Fiscal" || nota.tag != 0)
                     return "\"" + nota.caption + "\" opened with Tag " + std::to_string(nota.tag);
                 const std::string data = dynamic_cast<v::TFrmFechaVenda&>(f).Venda().EdtData->Text();
                 return nota.emissao == data ? "" : "issued " + nota.emissao + ", the sale of " + data;
             },
             "BtnGeraNF"},
            // The prints: "Imprimir Laser" the A4 receipt; "Imprimir Carnê" on a cash sale has no instalments.
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0, Pago(), Relatorio("vendaA4.fr3"),
             "Imprimir Laser"},
            {"Fechamento da Venda", "", "", Efeito::Mensagem, "Venda ainda não gerou parcelas!", {}, 0, Pago(), {},
             "Imprimir Carnê"},
        },
        fechamento);
}

// The sales consult (C203), by cash register (C204), the pre-sale and budget consults.
TEST_F(TeclasVendas, ConsultasDeVendas) {
    RodaTabela(
        {
            {"Consulta de Vendas", "", "{Esc}", Efeito::Fecha, ""},
            {"Consulta de Vendas", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$", {}, 0,
             [](ui::Form& f) { EscolheItem(f, "ComboCons", "CLIENTE"); }},
            // The items of the current sale (Tag 0).
            {"Consulta de Vendas", "", "", Efeito::Abre, "^Itens da Venda", {}, 0, [](ui::Form&) { Clica("BtnOK"); }, {},
             "BtnItens"},
        },
        DoMenu("C203"));
    RodaTabela({{"Vendas por Caixa", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C204"));
    RodaTabela(
        {
            {"Consulta de Pré-Venda", "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            {"Consulta de Pré-Venda", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("PreVendasEmitidas1"));
    RodaTabela({{"Consulta de Orçamento", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("OrcamentosEmitidos1"));
}

// The sales, conference, profit, summary and section reports: F2 in the customer, Esc.
TEST_F(TeclasVendas, RelatoriosDeVendas) {
    RodaTabela(
        {
            {"Relatório de Vendas", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Relatório de Vendas", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R103"));
    RodaTabela({{"Conferência", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("R401"));
}

class TeclasClientes : public TeclasSales {
protected:
    // The control of the window with the focus once the worker's hand-offs ran.
    static std::string NomeDoFocoDe(Form&) {
        ProcessEvents();
        return ui::testing::NomeDoFoco();
    }
};

// The customer register (C009): the class and agreement fields, the web
// lookup of the document, the memos, the required fields named by caption.
TEST_F(TeclasClientes, CadastroDeCliente) {
    RodaTabela(
        {
            {"Cadastro de Cliente", "cod_cla", "{F2}", Efeito::Abre, "FrmConsClassifCliente$"},
            {"Cadastro de Cliente", "cod_cla", "{F3}", Efeito::Abre, "FrmCadClassifCliente$"},
            {"Cadastro de Cliente", "EdtCodConvenio", "{F2}", Efeito::Abre, "FrmConsConvenio$"},
            {"Cadastro de Cliente", "EdtCodConvenio", "{F3}", Efeito::Abre, "FrmCadConvenio$"},
            {"Cadastro de Cliente", "EdtNome", "{F7}{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Cadastro de Cliente", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C009"));
}

// Saving with required fields empty names the last one by its caption.
TEST_F(TeclasClientes, CampoObrigatorioPeloRotulo) {
    std::string aviso;
    RodaTabela({{"Cadastro de Cliente", "EdtNome", "{F6}", Efeito::Confere, "", {}, 0,
                 [&, this](ui::Form&) {
                     OnNextModal([&](ui::Form& d) {
                         aviso = ControleDe(d, "Men") ? Texto(d, "Men") : d.Caption();
                         d.SetModalResult(ui::mrOk);
                     });
                 },
                 [&](ui::Form&) -> std::string {
                     return aviso == "Preencha todos os campos obrigatórios! campo: Cod.Conv." ? "" : "the notice said: " + aviso;
                 }}},
               DoMenu("C009"));
}

// Registers on the table-register base store an untouched mask as the system
// does: its literals and blanks (no underscores), also when altered.
TEST_F(TeclasClientes, MascarasVaziasGravadasComoBrancos) {
    auto convenio = [] {
        return Um("SELECT CEP_CON || '|' || TEL_CON || '|' || FAX_CON || '|' || CNPJ_CON FROM CONVENIO "
                  "WHERE COD_CON = (SELECT MAX(COD_CON) FROM CONVENIO)");
    };
    const std::string vazias = "     -   |(  )    -    |(  )    -    |  .   .   /    -  ";
    DoMenu("C003")([&](ui::Form& f) {
        Focus(*ControleDe(f, "EdtNome"));
        Type("CONVENIO SEM DOCUMENTOS");
        PressKey(ui::VK_F6);
        EXPECT_EQ(convenio(), vazias) << "saved";
        PressKey(ui::VK_F8);
        Focus(*ControleDe(f, "EdtNome"));
        ui::automation::SendKeys("{Ctrl+A}CONVENIO ALTERADO");
        PressKey(ui::VK_F6);
        EXPECT_EQ(convenio(), vazias) << "altered";
        f.Close();
    });
    DoMenu("C025")([&](ui::Form& f) {
        Focus(*ControleDe(f, "EdtNome"));
        Type("TRANSPORTES SEM DOCUMENTO");
        PressKey(ui::VK_F6);
        EXPECT_EQ(Um("SELECT COALESCE(CNPJ_TRA, 'NULO') FROM TRANSPORTADORA WHERE COD_TRA = (SELECT MAX(COD_TRA) FROM "
                     "TRANSPORTADORA)"),
                  "NULO");
        f.Close();
    });
}

// The customer lookup from the consult menu (Tag 9): Enter moves on, Esc
// closes, a choice opens the customer in the register.
TEST_F(TeclasClientes, ConsultaDeCliente) {
    RodaTabela(
        {
            {"Consulta de Cliente", "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            {"Consulta de Cliente", "", "", Efeito::Abre, "FrmCadCli$", {}, 0,
             [](ui::Form& f) {
                 EscolheItem(f, "ComboCons", "CÓDIGO");
                 Digita({{"EdtCons", "2"}})(f);
                 Clica("OK");
             },
             {}, "Localizar"},
            {"Consulta de Cliente", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C109"));
    // "Tabela de Preços" (Tag 46): the chosen customer's price table.
    RodaTabela(
        {
            {"Consulta de Cliente", "", "", Efeito::Abre, "^Cadastro Tabela de Preço \\| FrmCadTabPreco$", {}, 0,
             [](ui::Form& f) {
                 EscolheItem(f, "ComboCons", "CÓDIGO");
                 Digita({{"EdtCons", "2"}})(f);
                 Clica("OK");
             },
             {}, "Localizar"},
        },
        DoMenu("C1024"));
    // The price table itself: a product typed and Enter in "Valor P/ Cliente" adds it; Esc closes.
    const auto tabela = DeOutra(DoMenu("C1024"),
                                 [](ui::Form& f) {
                                     EscolheItem(f, "ComboCons", "CÓDIGO");
                                     Digita({{"EdtCons", "2"}})(f);
                                     Clica("OK");
                                     Clica("Localizar");
                                 });
    RodaTabela(
        {
            {"Cadastro Tabela de Preço", "EdtValorCliente", "{Enter}", Efeito::Confere, "", {}, 0,
             Digita({{"EdtProduto", "2704"}, {"EdtValorCliente", "1,23"}}),
             [](ui::Form&) -> std::string {
                 const std::string v = Um("SELECT VALOR_VENDA FROM CLIENTE_PRECO WHERE COD_CLIENTE = 2 AND COD_PRODUTO = 2704");
                 return v == "1.23" || v == "1,23" ? "" : "the customer's price holds " + v;
             }},
            {"Cadastro Tabela de Preço", "", "{Esc}", Efeito::Fecha, ""},
        },
        tabela);
}

// The customer sheet (C226): F2 in the customer (Tag 21); Esc hides a detail
// list first, then closes.
TEST_F(TeclasClientes, FichaDoCliente) {
    RodaTabela(
        {
            {"Ficha do Cliente", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Ficha do Cliente", "EdtCodCli", "2{Enter}", Efeito::Foco, "BtnConsCli"},
            {"Ficha do Cliente", "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
            {"Ficha do Cliente", "", "{Esc}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Digita({{"EdtCodCli", "2"}})(f);
                 Clica("BtnOK");
                 Clica("BtnPrestacoes");
             },
             [](ui::Form& f) -> std::string {
                 if (!f.Showing()) return "the sheet closed with a detail list shown";
                 return ControleDe(f, "DBGridReceber")->Visible() ? "the instalments still shown" : "";
             }},
        },
        DoMenu("C226"));
}

// The customer's statement (R108), products bought (C211), lists (R007, R117).
TEST_F(TeclasClientes, ExtratoEListas) {
    RodaTabela(
        {
            {"Relatório de Extrato de Cliente", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Relatório de Extrato de Cliente", "EdtCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {"Relatório de Extrato de Cliente", "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R108"));
    RodaTabela(
        {
            {"Produtos Vendidos", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Produtos Vendidos", "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C211"));
    for (const char* item : {"R007", "R117"}) RodaTabela({{item, "", "{Esc}", Efeito::Fecha, ""}}, DoMenu(item));
}

// Mailing: letters (R135), the envelope (R028), vCard (C050).
TEST_F(TeclasClientes, MalaDiretaEVCard) {
    RodaTabela(
        {
            {"Envelope", "EdtCod", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Envelope", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R028"));
    RodaTabela({{"Carta", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("R135"));
    RodaTabela({{"Exportar VCard", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C050"));
    // "Exportar Cliente VCard": the boxes, "Pesquisar", "Exportar" to the file chosen.
    const char* vc = "Exportar Cliente VCard";
    const std::string arquivo = Home() + "/contatos_teclas";
    RodaTabela(
        {
            // "Contém Telefone/Celular" clears and disables "Somente Celular"; cleared, enables it again.
            {vc, "", "", Efeito::Confere, "", {}, 0, [](ui::Form&) { Clica("Somente Celular"); },
             [](ui::Form& f) -> std::string {
                 auto& c = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckCelular"));
                 return !c.Checked() && !c.Enabled() ? "" : "\"Somente Celular\" still on";
             },
             "Contém Telefone/Celular"},
            {vc, "", "", Efeito::Confere, "", {}, 0, [](ui::Form&) { Clica("Contém Telefone/Celular"); },
             [](ui::Form& f) -> std::string { return Controle(f, "CheckCelular").Enabled() ? "" : "still disabled"; },
             "Contém Telefone/Celular"},
            {vc, "", "", Efeito::Mensagem, "Não há dados para serem exportados!", {}, 0, {}, {}, "Exportar"},
            // "Pesquisar": the list focused.
            {vc, "", "", Efeito::Foco, "DBGrid1", {}, 0, {}, {}, "Pesquisar"},
            {vc, "", "", Efeito::Mensagem, "Arquivo gerado com sucesso: " + arquivo + ".vcf", {}, 0,
             [this, arquivo](ui::Form&) {
                 Clica("Pesquisar");
                 OnNextFileDialog(arquivo);
             },
             [arquivo](ui::Form&) -> std::string {
                 return std::filesystem::exists(arquivo + ".vcf") ? "" : "no file " + arquivo + ".vcf";
             },
             "Exportar"},
        },
        DoMenu("C050"));
}

// "Consultar Receita", as the customer register's F2 in the CNPJ opens it: the
// captcha's load, "Consultar" without and with a captcha, "Atualizar Captcha",
// and the answer of a loopback service filling the register.
TEST_F(TeclasClientes, ConsultaReceita) {
    const char* j = "Consultar Receita";
    auto receita = ServicoReceita();
    const auto status = [](Form& f) { return dynamic_cast<ui::Label&>(Controle(f, "lblStatus")).Caption(); };
    const auto espera = [status](std::string s) {
        return [status, s](Form& f) {
            if (!WaitUntil([&] { return status(f) == s; }, 10000)) ADD_FAILURE() << "status " << status(f) << ", not " << s;
        };
    };
    const auto mostra = espera("Captcha Pronto...");
    const auto diz = [status](std::string s) {
        return [status, s](Form& f) -> std::string {
            WaitUntil([&] { return status(f) == s; }, 10000);
            return status(f) == s ? "" : "status " + status(f);
        };
    };
    const auto abre = [](const std::string& cnpj) {
        return [cnpj](Form& f) {
            EscolheItem(f, "ComboFJ", "JURÍDICA", true);
            Focus(Controle(f, "EdtCNPJ"));
            ui::automation::SendKeys(cnpj + "{F2}");
        };
    };
    const auto janela = [&](const std::string& cnpj, Juizo aoVoltar = {}) {
        return DeOutra(DoMenu("C009"), abre(cnpj), std::move(aoVoltar));
    };
    RodaTabela(
        {
            // The timer's captcha load (none without a provider): the document field focused.
            {j, "", "", Efeito::Foco, "EditCNPJ", {}, 0, mostra},
            // No captcha typed: said, the captcha field focused.
            {j, "", "", Efeito::Confere, "", {}, 0, mostra,
             [diz](Form& f) -> std::string {
                 if (const auto e = diz("É necessário Digitar o Captcha!")(f); !e.empty()) return e;
                 return NomeDoFocoDe(f) == "EditCaptcha" ? "" : "the focus on " + NomeDoFocoDe(f);
             },
             "Consultar"},
            // Without a provider (the station's setting) the query fails and the window stays.
            {j, "EditCaptcha", "AB12", Efeito::Confere, "", {}, 0, mostra,
             [diz](Form& f) -> std::string {
                 if (const auto e = diz("Erro na Consulta...")(f); !e.empty()) return e;
                 return f.Showing() ? "" : "the window closed";
             },
             "Consultar"},
            // "Atualizar Captcha" after a failed query: loaded again; a captcha that cannot be had keeps
            // what was typed.
            {j, "EditCaptcha", "AB12", Efeito::Valor, "AB12", "EditCaptcha", 0, mostra, {},
             [espera](Form& f) {
                 Clica("Consultar");
                 espera("Erro na Consulta...")(f);
                 Clica("LabAtualizarCaptcha");
                 espera("Captcha Pronto...")(f);
             }},
        },
        janela("11222333000181"));
    // The service answers: the window closes with OK and the register shows the company.
    RodaTabela({{j, "EditCaptcha", "AB12", Efeito::Confere, "", {}, 0,
                 Depois(mostra, [&receita](Form& f) { UsaServico(dynamic_cast<backoffice::products::TfmConsultaReceita&>(f), receita); }),
                 [](Form& f) -> std::string {
                     WaitUntil([&] { return f.ModalResult() == ui::mrOk || !f.Showing(); }, 10000);
                     return f.ModalResult() == ui::mrOk || !f.Showing() ? "" : "still open";
                 },
                 "Consultar"}},
               janela("11222333000181", [](Form& cadastro) -> std::string {
                   const auto nome = Texto(cadastro, "EdtNome");
                   return nome == "ATACADO CENTRAL LTDA" ? "" : "the register's name \"" + nome + "\"";
               }));
}

class TeclasVendedores : public TeclasSales {};

// Sellers (modal), regions, commissions: the generation closes with Esc.
TEST_F(TeclasVendedores, VendedoresEComissoes) {
    RodaTabela(
        {
            {"Cadastro de Vendedor", "", "", Efeito::Abre, "^Consulta Região", {}, 0, {}, {}, "BtnConsRegiao"},
            {"Cadastro de Vendedor", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("Vendedor1"));
    RodaTabela({{"Cadastro de Região", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C1029"));
    RodaTabela(
        {
            // "Selecionar": the seller's field, F2 its lookup (Tag 5).
            {"Gera Comissões de Vendedores", "EdtCodVend", "{F2}", Efeito::Abre, "FrmConsVend$", {}, 0,
             [](ui::Form& f) { static_cast<ui::RadioGroup*>(ControleDe(f, "RdgTipo"))->SetItemIndex(1); }},
            // Its Part's keys: Esc closes it.
            {"Gera Comissões de Vendedores", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C1028"));
}

class TeclasEstacoes : public TeclasSales {};

// Stations (C016) and their lookup (C116); print locations; minibar models; stays.
TEST_F(TeclasEstacoes, EstacoesEHotel) {
    RodaTabela({{"Cadastro de Caixa", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C016"));
    RodaTabela(
        {
            {"Consulta de Caixa", "", "", Efeito::Abre, "FrmCadCaixa$", {}, 0, [](ui::Form&) { Clica("OK"); }, {},
             "Localizar"},
            {"Consulta de Caixa", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C116"));
    RodaTabela({{"Locais de Impressão", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C3"));
    RodaTabela({{"Cadastro do Frigobar", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("C1032"));
    RodaTabela({{"Estadia", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("R400"));
    // The point of sale's service orders (OS Emitidas): Enter moves on, Esc closes.
    RodaTabela({{"Consulta de Ordem de Serviço", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("OSEmitdas1"));
    RodaTabela(
        {
            {"Relatório de Reabastecimento do Frigobar", "EdtQuarto", "{F2}", Efeito::Abre, "FrmConsQuarto$"},
            {"Relatório de Reabastecimento do Frigobar", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("F1"));
}

}  // namespace
}  // namespace backoffice::testing
