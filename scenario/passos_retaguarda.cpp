/*
 * Drives the back office's windows by clicks and keys, and reads each step's result from the
 * program's text. The steps that open a form wait for its line to carry the active mark, and code
 * fields are followed by a wait for the name they bring up, so that no later key goes in too
 * early. Sales, receivables, bank postings, bank returns and tax files each have their steps,
 * which share no state but the program itself, so a caller must run them from the window the
 * previous one left in front. Steps that hand back box texts leave the judging to the caller.
 */
#include "scenario/passos_retaguarda.h"

#include <regex>

namespace scenario {

void AbreVendaDaRetaguarda(Program& ret) {
    ret.Click("Controle de Estoque > Vendas");
    // The class and the active mark must stand on one line: `[^\n]*` cannot cross into another
    // window's line. The blank after the class keeps out longer class names.
    Espera(ret, R"(\| TFrmVenda [^\n]*\[active\])", "the sale entry");
}

// `nomeTipo` and `total` are joined to the patterns unescaped, so they are regular expressions: a
// "." in them matches any character.
void ItemDaVendaDaRetaguarda(Program& ret, const std::string& tipo, const std::string& nomeTipo,
                             const std::string& quantidade, const std::string& total) {
    Digita(ret, "EdtCodTPV", tipo + "{Tab}");
    // The Tab typed after the code leaves the field, which brings the name up; waiting for it
    // shows that the code was found.
    Espera(ret, "EdtNomeTPV: " + nomeTipo, "the sale type's name");
    Digita(ret, "EdtCodVend", "1{Tab}");
    Espera(ret, R"(EdtNomeVend: CAIXA)", "the seller's name");
    ret.Click("BtnGravar");
    // At least one digit must follow the label, so an empty code keeps the wait going and no item
    // is typed before the header is saved.
    Espera(ret, R"(EdtCod: \d+)", "the sale's code");
    Digita(ret, "EdtCodPro", "2704{Tab}");
    Espera(ret, R"(EdtNomePro: AGUA MINERAL)", "the product's name");
    Digita(ret, "EdtQuant", quantidade + "{Tab}");
    ret.Click("BtnGrava");
    Espera(ret, "EdtTotalLiquido: " + total, "the sale's net total");
}

std::string FechaVendaDaRetaguarda(Program& ret, const std::string& subtotal) {
    ret.Keys("{F12}");
    Espera(ret, R"(\| TFrmFechaVenda [^\n]*\[active\])", "the sale closing");
    if (!subtotal.empty()) Espera(ret, "EdtSubTotal: " + subtotal, "the closing's subtotal");
    ret.Click("BtnOk");
    return Junta(MensagensCom(ret, "Venda atualizada com sucesso."));
}

void SaiDaVendaDaRetaguarda(Program& ret) {
    ret.Keys("{Esc}");
    // The closing lies over the entry, so it must be gone before the entry's own button is
    // clicked.
    EsperaSumir(ret, R"(\| TFrmFechaVenda)", "the sale closing");
    ret.Click("BtnSair");
    EsperaSumir(ret, R"(\| TFrmVenda)", "the sale entry");
}

std::string VendaAVistaNaRetaguarda(Program& ret, const std::string& quantidade, const std::string& total) {
    AbreVendaDaRetaguarda(ret);
    Digita(ret, "EdtCodcli", "1{Tab}");
    Espera(ret, R"(EdtNomecli: CONSUMIDOR FINAL)", "the customer's name");
    ItemDaVendaDaRetaguarda(ret, "1", "A VISTA", quantidade, total);
    return FechaVendaDaRetaguarda(ret);
}

std::string LancaContaAReceber(Program& ret, const std::string& documento, const std::string& valor,
                               const std::string& vencimento, const std::string& classificacao,
                               const std::string& cobranca) {
    ret.Click("Financeiro > Contas a Receber > Lançamento");
    Espera(ret, R"(\| TFrmLancContasReceber [^\n]*\[active\])", "the receivables posting");
    Digita(ret, "EdtCodCli", "3{Tab}");
    Espera(ret, "EdtNomeCli: MARIA APARECIDA DOS SANTOS", "the customer's name");
    Digita(ret, "EdtCodClassif", "2{Tab}");
    // With the default `\S`, one non-blank character after the label is enough: any name passes,
    // an empty field does not.
    Espera(ret, "EdtNomeClassif: " + classificacao, "the classification's name");
    Digita(ret, "EdtCodCob", "1{Tab}");
    Espera(ret, "EdtNomeCob: " + cobranca, "the collection type's name");
    Digita(ret, "EdtDocumento", documento);
    Digita(ret, "EdtValor", valor + "{Tab}");
    Digita(ret, "EdtVenc", vencimento);
    ret.Keys("{F6}");
    return Junta(MensagensAgora(ret));
}

void SaiDoLancamentoAReceber(Program& ret) {
    ret.Click("BtnSair");
    EsperaSumir(ret, R"(\| TFrmLancContasReceber )", "the receivables posting");
}

void LancaNaContaCorrente(Program& ret, const std::string& valor, const std::string& historico,
                          const std::string& data) {
    ret.Click("Financeiro > Contas Corrente");
    Espera(ret, R"(\| TFrmLancCC[^\n]*\[active\])", "the bank posting form");
    // An empty `data` leaves the form's date untouched.
    if (!data.empty()) Digita(ret, "EdtData", data);
    Digita(ret, "EdtCodConta", "1{Tab}");
    Espera(ret, "EdtNomeConta: BANCO DA PRAÇA - CONTA MOVIMENTO", "the demo account's name");
    Digita(ret, "EdtCodTipoDoc", "1{Tab}");
    Espera(ret, "EdtNomeTipoDoc: DEPOSITO", "the document type's name");
    Digita(ret, "EdtValor", valor + "{Tab}");
    Digita(ret, "EdtHistorico", historico);
    ret.Keys("{F6}");
    const std::string m = Junta(MensagensAgora(ret));
    // Any box at all fails this step, unlike LancaContaAReceber, which returns the texts.
    Expect(m.empty(), "the posting saved:\n" + m);
    Espera(ret, R"(EdtCodigo: \d+)", "the posting's code");
}

std::string Poe(std::string l, std::initializer_list<std::pair<std::size_t, std::string>> campos) {
    // Columns count from 1 and positions from 0: column 2 with "xy" turns "ABCDE" into "AxyDE".
    // Each field overwrites as many characters as it has, so the length holds while the field fits
    // in the line; one running past the end lengthens it. Where fields overlap, the later wins.
    // Column 0, or one more than a place past the end, makes replace throw std::out_of_range.
    for (const auto& [col, v] : campos) l.replace(col - 1, v.size(), v);
    return l;
}

std::string Linha400(std::initializer_list<std::pair<std::size_t, std::string>> campos) {
    // The line is 402 characters with its ending, provided no field runs past column 400.
    return Poe(std::string(400, ' '), campos) + "\r\n";
}

void AbreGerenciadorDeRemessas(Program& ret) {
    ret.Click("Financeiro > Boletos > Gerenciador de Remessas");
    Espera(ret, R"(\| TfrmGerenciaRemessas [^\n]*\[active\])", "the remittance manager");
}

void AbreRetorno(Program& ret, const std::string& arquivo) {
    ret.Click("BtnImportar");
    Espera(ret, R"(\| TfrmImportaRetorno [^\n]*\[active\])", "the return import");
    ret.Click("FileListBoxEx1");
    // The file's row as the list shows it, reached from the top with the arrow keys.
    const std::string linha = R"(FileListBoxEx1 \[(\d+)\*?\]: )" + Re(arquivo) + "\\n";
    Espera(ret, linha, "the file listed");
    std::smatch m;
    // The match results point into the searched string, so the text is kept in a variable that
    // outlives them.
    const std::string tela = ret.Text();
    Expect(std::regex_search(tela, m, std::regex(linha)), "the file listed:\n" + tela);
    std::string teclas = "{Home}";
    // The captured row number is the count of Down keys after Home: row 2 gives
    // "{Home}{Down}{Down}", row 0 only "{Home}".
    for (int i = std::stoi(m[1]); i > 0; --i) teclas += "{Down}";
    ret.Keys(teclas);
    // The star, optional in the first pattern, is required here: the same row must now be the
    // marked one before the file is opened.
    Espera(ret, "FileListBoxEx1 \\[" + m[1].str() + "\\*\\]: " + Re(arquivo), "the file chosen");
    ret.Click("BtnAbrir");
}

void FechaRetorno(Program& ret) {
    ret.Keys("{Esc}");
    EsperaSumir(ret, R"(\| TfrmImportaRetorno)", "the return import");
}

void AbreSintegraComOsRegistros(Program& ret) {
    ret.Click("Utilitários > Gera Sintegra");
    Espera(ret, R"(\| TFrmSintegra [^\n]*\[active\])", "the Sintegra form");
    for (const char* c :
         {"Check60M", "Check60A", "Check60D", "Check60I", "Check60R", "Check70", "Check74", "Check61", "Check61R"})
        ret.Click(c);
}

void GeraNoPeriodo(Program& ret, platform::sys::TDateTime ini, platform::sys::TDateTime fim) {
    Digita(ret, "Data_INI", Digitos(platform::sys::DateToStr(ini)));
    Digita(ret, "Data_Fim", Digitos(platform::sys::DateToStr(fim)));
    // Nothing is awaited after the click, so the caller has to wait for the run's outcome.
    ret.Click("SpeedButton1");
}

void GeraSpedFiscal(Program& ret, platform::sys::TDateTime ini, platform::sys::TDateTime fim) {
    ret.Click("Arquivos Digitais");
    ret.Click("BotaoSped");
    Espera(ret, R"(\| TfrmSpedFiscal [^\n]*\[active\])", "the Sped Fiscal window");
    Espera(ret, "Aguardando Gera", "the waiting line");
    GeraNoPeriodo(ret, ini, fim);
}

}  // namespace scenario
