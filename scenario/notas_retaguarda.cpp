/*
 * Drives the programs' windows with clicks and typed keys to enter a purchase, issue, close and
 * send a note, or cancel one, and looks up the product's barcode, the CNPJ and the folder those
 * steps need. Control goes window by window: a step acts, then waits for text on the screen that
 * proves the form has caught up, and only then goes on. The helpers keep no state of their own, so
 * what is open in the program is the state they share. A header is typed and saved before its
 * items, and a note is finished before it is billed or sent.
 */
#include "scenario/notas_retaguarda.h"

#include <chrono>
#include <ctime>

namespace scenario {

void AteANotaNoMVNFe(Program& nfe) {
    AteAEmpresa(nfe);
    nfe.Click("BtnOk");
    Espera(nfe, R"(\| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
    nfe.Click("AdvGlowButton9");
    Espera(nfe, R"(\| TFrmNotaFiscal [^\n]*\[active\])", "the invoice");
}

// Gives an empty string when the product has no row, so the caller has to check before typing it
// as an item.
std::string BarrasDaNota(const Station& st) {
    const Rows r = Sql(st, "SELECT FIRST 1 CODIGO_BARRA_PRO FROM PRODUTO WHERE COD_PRO = 2701");
    return r.empty() ? std::string() : r[0][0];
}

// Reduced to digits because the result names a folder in PastaAutorizadas, where the slash of a
// formatted CNPJ would split the path.
std::string CnpjDaDemo(const Station& st) {
    const Rows r = Sql(st, "SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1");
    return r.empty() ? std::string() : Digitos(r[0][0]);
}

std::string PastaAutorizadas(const Station& st, const std::string& cnpj) {
    // The clock is moved to UTC-3 and then read as UTC, so the host's time zone plays no part. It
    // matters at the turn of the year: 01:30 UTC on 1 January is still 22:30 on 31 December, and
    // the folder is the old year's.
    std::time_t agora = std::time(nullptr) - 3 * 3600;
    std::tm sp{};
    gmtime_r(&agora, &sp);
    return st.Data() + "c/Mirvanel/XML/" + cnpj + "/NFe/Autorizadas/" + std::to_string(sp.tm_year + 1900);
}

// A window that doesn't show within `ms` is skipped, not failed, and costs the whole wait. The
// classes are handled in the order given, so list them in the order they open; each one closed
// must be gone before the next is looked for.
void FechaJanelas(Program& p, const std::vector<std::string>& classes, int ms) {
    for (const auto& c : classes) {
        if (!p.Wait(R"(\| )" + c + R"( [^\n]*\[active\])", ms)) continue;
        p.Keys("{Esc}");
        EsperaSumir(p, R"(\| )" + c + " ", c);
    }
}

void LigaGerarSintegra(Program& ret) {
    ret.Click("Configurações > Gerais");
    Espera(ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
    ret.Click("Configurações Padrões");
    ret.Click("Contábil / Imposto");
    Espera(ret, R"(CheckSintegra: Gerar Sintegra)", "the \"Gerar Sintegra\" box");
    // The click toggles the box, so it is made only when the tick is missing; on a box already
    // ticked it would turn the books off.
    if (ret.Text().find("CheckSintegra: Gerar Sintegra [x]") == std::string::npos) ret.Click("CheckSintegra");
    Espera(ret, R"(CheckSintegra: Gerar Sintegra \[x\])", "\"Gerar Sintegra\" ticked");
    ret.Click("btnOK");
    MensagensAteSumir(ret, R"(\| TFrmConfiguracoes)", "the settings");
}

// Messages raised while typing are returned, not judged here, so that a scenario can look at them
// or hand them to GravaCabecalhoDaCompra as `antes`. The one total fills both the products and the
// note, which leaves no room for freight or discount.
std::string DigitaCabecalhoDaCompra(Program& ret, const std::string& tipo, const std::string& fornecedor,
                                    const std::string& numero, const std::string& total) {
    ret.Click("Controle de Estoque > Entradas");
    Espera(ret, R"(\| TFrmEntradas[^\n]*\[active\])", "the purchase entry");
    Digita(ret, "EdtCodTipo", tipo + "{Tab}");
    Digita(ret, "EdtCodFor", fornecedor + "{Tab}");
    Espera(ret, R"(EdtNomeFor: \S)", "the supplier's name");
    Digita(ret, "EdtModelo", "55{Tab}");
    Digita(ret, "EdtNumNF", numero + "{Tab}");
    Digita(ret, "EdtSerie", "1{Tab}");
    Digita(ret, "EdtTotalProdutos", total + "{Tab}");
    Digita(ret, "EdtTotalNF", total + "{Tab}");
    return Junta(MensagensAgora(ret));
}

void GravaCabecalhoDaCompra(Program& ret, const std::string& antes) {
    ret.Click("BtnGravar");
    const std::string m = antes + Junta(MensagensAgora(ret));
    // "rro" catches both "Erro" and "erro". Other messages may appear without failing the step.
    Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
}

// Expects the product already chosen and its name shown, as LancaCompra does; saving is left to
// GravaItemDaCompra.
std::string DigitaItemDaCompra(Program& ret, const std::string& quantidade, const std::string& valor) {
    Digita(ret, "EdtCodGRP", "1{Tab}");
    Digita(ret, "EdtCST", "000{Tab}");
    Digita(ret, "EdtUnidade", quantidade + "{Tab}");
    Digita(ret, "EdtValorUnidade", valor + "{Tab}");
    return Junta(MensagensAgora(ret));
}

void GravaItemDaCompra(Program& ret) {
    ret.Click("BtnGrava");
    const std::string m = Junta(MensagensAgora(ret));
    Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "item saved:\n" + m);
}

void LancaCompra(Program& ret, const std::string& numero) {
    // The header's total must agree with the single item typed below: 10,00 x 19,50 = 195,00.
    DigitaCabecalhoDaCompra(ret, "1", "1", numero, "195,00");
    GravaCabecalhoDaCompra(ret);
    Digita(ret, "EdtCodPro", "2701{Tab}");
    Espera(ret, R"(EdtNomePro: \S)", "the product's name in the item");
    DigitaItemDaCompra(ret, "10,00", "19,50");
    GravaItemDaCompra(ret);
    ret.Click("BtnFinalizar");
    // The book record shown, then the payables.
    FechaJanelas(ret, {"TFrmRegEntradas", "TFrmLancContasPagar"}, 15000);
    Mensagens(ret, R"(\| TFrmEntradas[^\n]*\[active\])", "the purchase entry after its finishing");
    ret.Click("BtnSair");
    EsperaSumir(ret, R"(\| TFrmEntradas)", "the purchase entry");
}

void CabecalhoDaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda) {
    ret.Click("Controle de Estoque > Nota Fiscal > Emissão");
    Espera(ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the NF-e issue");
    Digita(ret, "EdtCliFor", cliente + "{Tab}");
    Espera(ret, R"(EdtNomeCliFor: \S)", "the customer's name");
    Digita(ret, "EdtCodTPV", tipoVenda + "{Tab}");
    Espera(ret, R"(EdtNomeTPV: \S)", "the sale type's name");
    Digita(ret, "cod_tra", "1{Tab}");
    Espera(ret, R"(EdtNomeTra: \S)", "the carrier's name");
    std::string m = Junta(MensagensAgora(ret));
    // Stricter than the check after saving: here any message at all fails, there only one with
    // "rro" or "Digite".
    Expect(m.empty(), "the note's header typed:\n" + m);
    ret.Click("BtnGravar");
    m = Junta(MensagensAgora(ret));
    Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
}

void ItemDaNota(Program& ret, const std::string& produto, const std::string& quantidade, const std::string& ipi) {
    Digita(ret, "EdtCodPro", produto + "{Tab}");
    Espera(ret, R"(EdtNomePro: \S)", "the product's name in the item");
    Digita(ret, "EdtQuant", quantidade + "{Tab}");
    // An empty `ipi` leaves the rate the form brought, while "0" is typed over it.
    if (!ipi.empty()) Digita(ret, "EdtAliqIPI", ipi + "{Tab}");
    ret.Click("BtnGrava");
    const std::string m = Junta(MensagensAgora(ret));
    Expect(m.empty(), "item saved:\n" + m);
}

// Ends at the question before sending and doesn't wait for the authorisation;
// EnviaEEsperaAutorizada does.
void FinalizaEEnvia(Program& ret) {
    ret.Click("BtnFinalizar");
    std::string m = Junta(MensagensAgora(ret));
    Expect(m.find("rro") == std::string::npos, "note closed:\n" + m);
    ret.Click("BtnEnviarNFe");
    m = Junta(MensagensCom(ret, "Enviar a nota fiscal n."));
    Expect(m.find("Enviar a nota fiscal n.") != std::string::npos, "the question before sending:\n" + m);
}

void DigitaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda, const std::string& barras,
                bool livro, bool fatura, const std::string& desconto, const std::string& outras, const std::string& ipi) {
    CabecalhoDaNota(ret, cliente, tipoVenda);
    ItemDaNota(ret, barras, "3,00", ipi);
    std::string m;
    if (!desconto.empty() || !outras.empty()) {
        ret.Click("Totais");
        for (const auto& [campo, valor] : {std::pair{"EdtDesconto", &desconto}, std::pair{"EdtDesp", &outras}}) {
            if (valor->empty()) continue;
            Digita(ret, campo, *valor + "{Tab}");
            // The typed value becomes part of the pattern, so pass it the way the form displays
            // it.
            Espera(ret, std::string(campo) + ": " + *valor, std::string("the value typed in ") + campo);
        }
    }
    ret.Click("BtnFinalizar");
    // `livro` tells whether the exits book window is expected after finishing; without it there is
    // no wait for that window.
    if (livro) {
        FechaJanelas(ret, {"TFrmRegSaidas"}, 15000);
        m = Junta(Mensagens(ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice after its finishing"));
    } else {
        m = Junta(MensagensAgora(ret));
    }
    Expect(m.find("rro") == std::string::npos, "note closed:\n" + m);
    if (!fatura) return;
    // The billing of the sale type's plan, from the note's "Fatura" page.
    ret.Click("Fatura");
    ret.Click("BtnGerar");
    m = Junta(MensagensAgora(ret));
    Expect(m.empty(), "the billing made:\n" + m);
}

// `antes` is the folder's listing from before sending, with paths as FindFiles gives them, since a
// file counts as new when its path equals none of them. `segundos` is set only when one is found.
std::string EnviaEEsperaAutorizada(Program& ret, const std::string& pasta, const std::vector<std::string>& antes,
                                   double& segundos) {
    ret.Click("BtnEnviarNFe");
    std::string m = Junta(MensagensCom(ret, "Enviar a nota fiscal n."));
    // Timed from here, after the question's messages are dealt with, so typing and clicking don't
    // count.
    const auto sim = std::chrono::steady_clock::now();
    Expect(m.find("Enviar a nota fiscal n.") != std::string::npos, "the question before sending:\n" + m);
    const auto fim = sim + std::chrono::milliseconds(kJanela);
    for (;;) {
        for (const std::string& x : FindFiles(pasta, R"(\d{44}-nfe\.xml$)")) {
            bool nova = true;
            for (const std::string& a : antes) nova = nova && a != x;
            if (nova) {
                segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - sim).count();
                return x;
            }
        }
        // Checked after the folder is read, so a file that arrives right at the limit is still
        // accepted.
        Expect(std::chrono::steady_clock::now() < fim, "the authorised NF-e in " + pasta);
        // The wait keeps the window alive: it answers while the note goes.
        ret.Text();
    }
}

// Takes no key and acts on the grid's current note, so the caller must first see that the right
// one is listed. The justification is accepted as the box opens, with nothing typed.
void PedeCancelamentoNoMVNFe(Program& nfe) {
    nfe.Click("DBGrid1");
    nfe.Click("BtnCancelamento");
    std::string visto;
    Expect(nfe.Wait("Tem certeza que deseja cancelar", kJanela, &visto), "the question to cancel:\n" + visto);
    nfe.Click("Sim");
    Espera(nfe, R"(InputBoxMascara \[active\])", "the justification");
    nfe.Click("Ok");
}

// The program is held in the caller's pointer, which still owns it if a step fails midway; on
// success it is stopped and the pointer left null. A program already held there is destroyed by
// the assignment.
void CancelaNoMVNFe(Station& st, std::unique_ptr<Program>& nfe, const std::string& chave) {
    nfe = std::make_unique<Program>(st, "MVNFe");
    AteAEmpresa(*nfe);
    nfe->Click("DBGrid1");
    nfe->Keys("{Enter}{Enter}");  // Enter on the company list moves to "Entrar"
    Espera(*nfe, R"(window Gerenciamento NFe \| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
    Espera(*nfe, chave, "the note of the back office in the manager's list");
    PedeCancelamentoNoMVNFe(*nfe);
    const std::string m = Junta(MensagensCom(*nfe, "NFe cancelada"));
    Expect(m.find("NFe cancelada") != std::string::npos && m.find("135") != std::string::npos,
           "the cancellation said done:\n" + m);
    nfe->Stop();
    nfe.reset();
}

}  // namespace scenario
