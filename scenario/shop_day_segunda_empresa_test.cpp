// A second company registered in the back office's own window, as a shop
// does when it opens another store: it gets its settings row at once, and
// the user is tied to it from the user register's "Alterar" without a save
// of the user first; signed in to it, its settings save as they come, its own
// certificate is picked from the station's store in its settings, and a
// receivable, a sale, a purchase and an authorised NF-e posted for it are
// listed in its screens and its notes' report, and not in the first company's.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"
#include "scenario/passos_retaguarda.h"

#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Drives the back office's windows through one scenario whose steps depend on their order: the
// first saves a company, and the later ones work signed in to it. They share `emp`, the new
// company's code, which ties the database checks to that company, and `chave`, its note's access
// key. Windows do the posting, and Sql then reads the tables directly to see that the row landed
// under the right company. Listas() describes one search per screen, and ProcuraNaLista runs it
// twice over the scenario: once expecting the row in the second company, and at the end expecting
// none in the first.
const std::map<std::string, std::string> kAindaNaoSegundaEmpresa = {};

// The second company's CNPJ: the station's store holds its certificate.
const char* kCnpj = "33000167000101";

// `[^\n]*` holds the match to the window's own line, so an `[active]` on another window's line
// does not count as this register being in front.
const char* kCadastro = R"(\| TFrmCadEmp[^\n]*\[active\])";

// A list of the company signed in only: "Todas as Empresas" cleared if it comes ticked.
void SoEstaEmpresa(Program& p) {
    // The click below toggles the box, so it must happen only when the box is ticked; on an
    // unticked one it would bring in the other companies' rows.
    if (p.Text().find("CheckEmp: Todas as Empresas [x]") == std::string::npos) return;
    p.Click("CheckEmp");
    Espera(p, R"(CheckEmp: Todas as Empresas \[ \])", "only the company signed in");
}

// Where a document of the second company is looked for, and its row there.
struct Lista {
    // `janela` is a window class that goes into regexes, while `oque` is only the wording for
    // waits and failures.
    std::string menu, janela, oque;
    std::function<void(Program&)> busca;  // the search typed and run
    // Both are pasted into one regex by ProcuraNaLista, so special characters need escaping, and
    // `linha` has to match within a single line of the list.
    std::string grade, linha;
};

// The order matters: the steps take entries by index, 0 for the receivable, 1 for the sale, 2 for
// the purchase and 3 for the note. The amounts and the invoice number repeat what those steps
// post, so a change there must be made here too.
const std::vector<Lista>& Listas() {
    static const std::vector<Lista> l = {
        {"Financeiro > Contas a Receber > Recebimento", "TFrmContasRecRec", "the receipt screen",
         [](Program& p) { Digita(p, "EdtCodCli", "3{Tab}"); }, "DBGridARec", R"(SEGUNDA LOJA[^\n]*500,00)"},
        {"Consultas > Movimento > Vendas > Vendas", "TFrmConsVendas", "the sales consult",
         [](Program& p) { p.Click("BtnOK"); }, "DBGrid1", R"(CONSUMIDOR FINAL[^\n]*15,40)"},
        {"Consultas > Movimento > Entrada > Entradas", "TFrmConsEntrada", "the purchases consult",
         [](Program& p) {
             p.Click("ComboCons");
             // {Home} goes to the first kind of search whatever was selected, and four {Down} from
             // it reach the fifth. The wait that follows confirms the choice before the number is
             // typed.
             p.Keys("{Home}{Down}{Down}{Down}{Down}{Enter}");
             Espera(p, "ComboCons: NUM.NOTA FISCAL", "the search by invoice number");
             Digita(p, "EdtCons", "7788");
             p.Click("BtnOk");
         },
         "DBGrid1", R"(7788[^\n]*10,00)"},
        {"Consultas > Movimento > Nota Fiscal > Nota Fiscal", "TFrmConsNotaFiscal", "the notes consult",
         [](Program& p) { p.Click("BtnOk"); }, "Grid", R"(RESTAURANTE BOM SABOR LTDA[^\n]*6,00)"},
    };
    return l;
}

// The list opened in the company signed in: the document's row in it, or none.
void ProcuraNaLista(Program& p, const Lista& l, bool listado, const std::string& foto) {
    p.Click(l.menu);
    // The blank after the class name ends it: without it TFrmConsVendas would also match a longer
    // class such as TFrmConsVendasCF.
    Espera(p, "\\| " + l.janela + "[ ][^\\n]*\\[active\\]", l.oque);
    // This comes before the search, so that the rows listed are those of the company signed in and
    // a missing row means something.
    SoEstaEmpresa(p);
    l.busca(p);
    // For the sale this matches a line such as "DBGrid1 [1]: ... CONSUMIDOR FINAL ... 15,40"; the
    // number in brackets may carry a star.
    const std::string linha = l.grade + " \\[\\d+\\*?\\]: [^\\n]*" + l.linha;
    if (listado) {
        Mensagens(p, linha, "the second company's document in " + l.oque);
    } else {
        // A row's absence cannot be waited for. The wait is for the list's own line instead, and
        // the text captured in `t` is then searched for the row.
        std::string t;
        p.Wait(l.grade + " \\[\\d+\\*?\\]: ", 5000, &t);
        Expect(!std::regex_search(t, std::regex(linha)),
               "the second company's document not in the first's " + l.oque + ":\n" + t);
    }
    p.Shot(foto);
    p.Click("BtnSair");
    // The window has to be gone before the caller opens the next screen from the menu.
    EsperaSumir(p, "\\| " + l.janela + "[ ]", l.oque);
}

// The notes' report of today for the company signed in, as its TXT of notes
// ("Gerar TXT de notas e itens"); empty when it has none.
std::string NoRelatorioDeNotas(Program& p, const std::string& foto) {
    p.Click("Relatórios > Movimento > Notas Fiscais");
    Espera(p, R"(\| TFrmRelNF [^\n]*\[active\])", "the notes' report");
    p.Click("BitBtn1");
    // The report says in a message where it wrote its file, so the messages are kept here and the
    // path is taken from them after the window closes.
    const std::string m = Junta(MensagensAgora(p));
    p.Shot(foto);
    p.Click("BtnSair");
    EsperaSumir(p, R"(\| TFrmRelNF )", "the notes' report");
    std::smatch achado;
    // The group takes the path from a slash up to the dated name, as in
    // "/pasta/Notas_05_03_2024.txt", with no blank inside it.
    if (!std::regex_search(m, achado, std::regex(R"((/\S*?Notas_\d{2}_\d{2}_\d{4}\.txt))"))) {
        // Having no file is accepted only when the program itself says there are no notes. The
        // spelling is the one looked for on the screen, so it must stay as it is.
        Expect(m.find("Nehuma nota neste periodo!") != std::string::npos, "the notes' report's answer: " + m);
        return {};
    }
    return ReadFile(achado[1]);
}

TEST_F(ShopDay, SegundaEmpresaCadastradaPelaJanela) {
    Station& st = *station_;
    Steps steps(kAindaNaoSegundaEmpresa, {&ret});
    // The steps' lambdas capture these by reference: `emp` is filled by the first step and `chave`
    // by the report step, for the steps after them.
    std::string emp, chave;
    // A supplier and an entry type of the demo, read before the program holds the database.
    const Rows fornecedores = Sql(st, "SELECT FIRST 1 COD_FOR FROM FORNECEDOR ORDER BY COD_FOR");
    const Rows tipos = Sql(st, "SELECT FIRST 1 COD_ES FROM TIPO_ES WHERE TIPO_ES = 'E' ORDER BY COD_ES");
    // With no row found the code becomes an empty text, where indexing an empty result would be
    // undefined behaviour.
    const std::string fornecedor = fornecedores.empty() ? "" : fornecedores[0][0];
    const std::string tipoEntrada = tipos.empty() ? "" : tipos[0][0];

    steps.Run("segunda empresa: cadastrada pela janela", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Empresa");
        Espera(*ret, kCadastro, "the company register");
        Digita(*ret, "EdtNome", "LOJA SEGUNDA CENARIO");
        Digita(*ret, "EdtCNPJ", kCnpj);
        // What a shop fills for its notes: address, state, postcode and registration.
        Digita(*ret, "EdtEnd", "RUA DIREITA");
        Digita(*ret, "EdtNumero", "200");
        Digita(*ret, "EdtBai", "CENTRO");
        Digita(*ret, "EdtCid", "SAO PAULO");
        ret->Click("ComboEst");
        std::string paraSP;
        // The ups bring the list to its top from any of its 27 places, so the downs count from a
        // known point: 1 + 25 = 26. The query after the save checks that SP was really stored.
        for (int i = 0; i < 27; ++i) paraSP += "{Up}";  // to the first state, AC
        for (int i = 0; i < 25; ++i) paraSP += "{Down}";  // then SP, the 26th
        ret->Keys(paraSP + "{Enter}");
        Digita(*ret, "EdtCep", "01002000");
        Digita(*ret, "EdtTel", "1133335555");
        Digita(*ret, "EdtInsc", "110042490114");
        ret->Click("Parâmetros");
        Digita(*ret, "EdtCodigoMunicipio", "3550308");
        Digita(*ret, "EdtTipoAtividadeEFD", "1");
        ret->Click("edtVersaoEFD");
        ret->Keys("{Down}{Enter}");
        // The tax regime of the demo's shop, which its products' tax codes are for.
        ret->Click("ComboTipoEmp");
        // With Up stopping at the top, this ends on the first entry whether the box starts empty,
        // on the first or on the second: from the second it goes 3, 2, 1. The wait below checks
        // the regime reached.
        ret->Keys("{Down}{Up}{Up}{Enter}");
        Espera(*ret, "ComboTipoEmp: SIMPLES NACIONAL", "the company's tax regime");
        ret->Click("BtnGravar");
        // Whatever the program said on saving is kept, so that a failed check below can show the
        // reason.
        const std::string m = Junta(MensagensAgora(*ret));
        ret->Shot("segunda-empresa-01-cadastro");
        // The program gives the company its code, so the row is found by the name just typed.
        const Rows e = Sql(st, "SELECT COD_EMP FROM EMPRESA WHERE RAZAO_EMP = 'LOJA SEGUNDA CENARIO'");
        Expect(e.size() == 1, "the company saved: " + m);
        // Without a row there is no code to read; leaving here keeps `e[0][0]` from reading past
        // an empty result.
        if (e.empty()) return;
        emp = e[0][0];
        // The settings window has not been opened for this company yet, so a row found now came
        // with its registration.
        const Rows p = Sql(st, "SELECT AMBIENTE_DANFE, CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = :E",
                           {{"E", emp}});
        Expect(p.size() == 1 && p[0][0] == "H", "its settings row, in homologation");
        // The join reads the state from both tables at once: the one typed in the register and the
        // one in the settings must agree.
        const Rows est = Sql(st, "SELECT E.EST_EMP, P.ESTADO_NFE, P.CODIFICACAO_FISCAL FROM EMPRESA E JOIN PARAMETROS P "
                                 "ON P.COD_EMP = E.COD_EMP WHERE E.COD_EMP = :E", {{"E", emp}});
        Expect(est.size() == 1 && est[0][0] == "SP" && est[0][1] == "SP" && est[0][2] == "55",
               "its state, the notes' state and model 55 in its settings: " +
                   (est.empty() ? std::string("(none)") : est[0][0] + "|" + est[0][1] + "|" + est[0][2]));
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadEmp)", "the company register");
    });
    steps.Run("segunda empresa: o usuário ligado a ela", [&] {
        ret->Click("Configurações > Usuário");
        Espera(*ret, R"(\| TFrmCadUsu[^\n]*\[active\])", "the user register");
        ret->Click("BtnCancelar");  // it opens on a new user
        MensagensAgora(*ret);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsUsu[^\n]*\[active\])", "the user lookup");
        Digita(*ret, "EdtCons", "ADM");
        ret->Click("BtnOK");
        Espera(*ret, R"(ADM)", "the user listed");
        ret->Click("BtnLocalizar");
        Espera(*ret, R"(\| TFrmCadUsu[^\n]*\[active\])", "the user register again");
        Espera(*ret, R"(EdtNome: ADM)", "the user shown");
        ret->Click("BtnAlterar");
        // The companies at once, before any save.
        Digita(*ret, "cod_emp", emp + "{Tab}");
        // The name appears once {Tab} leaves the code's field, which shows that the code was
        // recognised before the record is saved.
        Espera(*ret, R"(EdtNomeEmp: LOJA SEGUNDA CENARIO)", "the new company's name");
        ret->Click("BtnGrava");
        const std::string m = Junta(MensagensAgora(*ret));
        ret->Shot("segunda-empresa-02-usuario");
        // The count must be exactly 1, so a second tie between the same user and company fails as
        // well as a missing one.
        const Rows u = Sql(st, "SELECT COUNT(*) FROM EMPRESA_USUARIO EU JOIN USUARIO U ON U.COD_USU = EU.COD_USU "
                               "WHERE U.NOME_USU = 'ADM' AND EU.COD_EMP = :E", {{"E", emp}});
        Expect(!u.empty() && u[0][0] == "1", "the user tied to the new company: " + m);
        const Rows nome = Sql(st, "SELECT NOME_USU FROM USUARIO WHERE NOME_USU = 'ADM'");
        Expect(nome.size() == 1, "the user's name as it was");
        ret->Click("BtnCancelar");
        MensagensAgora(*ret);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadUsu)", "the user register");
    });
    steps.Run("segunda empresa: entrar nela e gravar as configurações como vêm", [&] {
        // `make_unique` builds the new Program before the assignment destroys the old one, so
        // without this Stop both would be alive on the station together.
        ret->Stop();
        ret = std::make_unique<Program>(st, "Mirvanel");
        Espera(*ret, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        ret->Click("Edtusu");
        // {Home}{Shift+End} selects what the field already holds, so the typed name replaces it.
        ret->Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
        // `[\s\S]*` crosses line ends, which `[^\n]*` does not: the company's name may stand on a
        // line below the window's.
        Espera(*ret, R"(\| TFrmSelEmp [^\n]*\[active\][\s\S]*LOJA SEGUNDA CENARIO)", "the new company offered");
        // {Down} leaves the company first selected for the next one; the main window's check for
        // the company's name shows whether the right one was entered.
        ret->Keys("{Down}{Enter}{Enter}");
        MensagensCom(*ret, "Empresa sem caixa cadastrado");  // a new company has no cash register yet
        PrincipalDaRetaguarda(*ret, "LOJA SEGUNDA CENARIO", "the main window in the new company");
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("btnOK");
        const std::string m = Junta(MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings"));
        ret->Shot("segunda-empresa-03-configuracoes");
        Expect(m.find("Erro ao gravar") == std::string::npos, "the settings saved as they come: " + m);
    });
    steps.Run("segunda empresa: o certificado dela e o DANFE escolhidos nas configurações", [&] {
        // The password the certificate came with, as the shop keeps it.
        const std::string senha = LeIniDaEstacao(st, "simulador.ini", "OutroCertificado", "Senha");
        // This checks the station's setup first, so a missing password or another CNPJ is reported
        // here and not as an empty picker later.
        Expect(!senha.empty() && LeIniDaEstacao(st, "simulador.ini", "OutroCertificado", "CNPJ") == kCnpj,
               "the station's store holds the second company's certificate");
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("Nota Fiscal (NFe)");
        // The DANFE's template, as the first company has it: a new company's settings name none.
        Digita(*ret, "EdtCaminhoRelatorio", "DANFE.rpt");
        ret->Click("Certificado");
        // The password goes in before the picker is opened, because the list is expected to hold
        // only the certificates it opens.
        Digita(*ret, "EdtSenhaCertificado", senha);
        ret->Click("Button2");
        Espera(*ret, std::string(R"(\| TFrmSelCertificado [^\n]*\[active\][\s\S]*gridCertificados[^\n]*)") + kCnpj,
               "the store's picker with the company's certificate");
        // The text is taken while the picker is still open, since Enter closes it.
        const std::string lista = ret->Text();
        ret->Shot("segunda-empresa-03b-certificados");
        Expect(lista.find("11222333000181") == std::string::npos,
               "only the certificates its password opens offered:\n" + lista);
        ret->Keys("{Enter}");
        EsperaSumir(*ret, R"(\| TFrmSelCertificado )", "the store's picker");
        Espera(*ret, "EdtNumeroSerieCertificado: BEEF00D", "the certificate's serial number");
        const std::string tela = ret->Text();
        Expect(tela.find(senha) == std::string::npos, "the password never shown");
        ret->Shot("segunda-empresa-03c-certificado");
        ret->Click("btnOK");
        const std::string m = Junta(MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings"));
        Expect(m.find("Erro") == std::string::npos, "the settings saved: " + m);
        const Rows p = Sql(st, "SELECT NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO FROM PARAMETROS WHERE COD_EMP = :E",
                           {{"E", emp}});
        Expect(p.size() == 1 && p[0][0] == "BEEF00D", "its certificate's serial in its settings");
        const Rows danfe = Sql(st, "SELECT CAMINHO_RELATORIO_DANFE FROM PARAMETROS WHERE COD_EMP = :E", {{"E", emp}});
        Expect(danfe.size() == 1 && danfe[0][0] == "DANFE.rpt", "its DANFE's template in its settings");
        // `rfind` with position 0 can match only at the start, so this asks for the "v2:" prefix;
        // the second half asks that the typed password is not readable inside the stored value.
        Expect(p.size() == 1 && p[0][1].rfind("v2:", 0) == 0 && p[0][1].find(senha) == std::string::npos,
               "its certificate's password kept sealed");
        // Looks at every company but this one, to catch a save that wrote the serial number
        // without keeping to the company's row.
        const Rows outra = Sql(st, "SELECT COUNT(*) FROM PARAMETROS WHERE COD_EMP <> :E AND NUMERO_SERIE_CERTIFICADO = 'BEEF00D'",
                               {{"E", emp}});
        Expect(!outra.empty() && outra[0][0] == "0", "no other company's settings changed");
    });
    steps.Run("segunda empresa: uma parcela de 500,00 lançada e achada no recebimento", [&] {
        // Counted from the day of the run, so the parcel is never overdue when it is looked for.
        const auto vence = platform::sys::IncDay(platform::sys::Date(), 30);
        // "SEGUNDA LOJA" goes in as the document's number and serves as its mark: the query below
        // and the receipt list's row both look for it.
        const std::string m =
            LancaContaAReceber(*ret, "SEGUNDA LOJA", "500,00", Digitos(platform::sys::DateToStr(vence)));
        Espera(*ret, R"(cod_ctr: \d+)", "the receivable's code");
        SaiDoLancamentoAReceber(*ret);
        const Rows r = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'SEGUNDA LOJA' AND COD_EMP = :E",
                           {{"E", emp}});
        Expect(!r.empty() && r[0][0] == "1", "the receivable of the new company: " + m);
        ProcuraNaLista(*ret, Listas()[0], true, "segunda-empresa-04-recebimento");
    });
    steps.Run("segunda empresa: uma venda lançada e achada na consulta de vendas", [&] {
        const std::string m = VendaAVistaNaRetaguarda(*ret, "7", "15,40");
        Expect(m.find("Venda atualizada com sucesso.") != std::string::npos, "the sale closed:\n" + m);
        SaiDaVendaDaRetaguarda(*ret);
        // The window's 15,40 is 15.4 in SQL, with a point.
        const Rows v = Sql(st, "SELECT COUNT(*) FROM VENDAS WHERE COD_EMP = :E AND TOTAL_VEN = 15.4", {{"E", emp}});
        Expect(!v.empty() && v[0][0] == "1", "the sale of the new company");
        ProcuraNaLista(*ret, Listas()[1], true, "segunda-empresa-05-vendas");
    });
    steps.Run("segunda empresa: uma entrada de compra lançada e achada na consulta de entradas", [&] {
        // The inner call runs first and types the header, and its result is handed to the call
        // that saves it. 7788 is the number the purchases consult later searches for.
        GravaCabecalhoDaCompra(*ret, DigitaCabecalhoDaCompra(*ret, tipoEntrada, fornecedor, "7788", "10,00"));
        Digita(*ret, "EdtCodPro", "2704{Tab}");
        Espera(*ret, "EdtNomePro: AGUA MINERAL", "the product's name in the item");
        // 10,00 times 1,00 gives 10,00, the same amount as was passed for the header.
        DigitaItemDaCompra(*ret, "10,00", "1,00");
        GravaItemDaCompra(*ret);
        ret->Click("BtnFinalizar");
        Espera(*ret, R"(\| TFrmLancContasPagar[^\n]*\[active\])", "the purchase's payables", 15000);
        Digita(*ret, "EdtVencimento", Digitos(platform::sys::DateToStr(platform::sys::Date())) + "{Tab}");
        Digita(*ret, "EdtCodClassif", "1{Tab}");
        Espera(*ret, "EdtNomeClassif: FORNECEDORES", "the classification's name");
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the payable saved:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmLancContasPagar)", "the purchase's payables");
        // Messages are gathered again because closing the payables returns to the purchase, which
        // may still have something to say.
        m = Junta(MensagensAgora(*ret));
        // "rro" finds both "Erro" and "erro", whatever the first letter's case.
        Expect(m.find("rro") == std::string::npos && m.find("Preencha") == std::string::npos, "entry closed:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmEntradas)", "the purchase entry");
        const Rows e = Sql(st, "SELECT COUNT(*) FROM ENTRADAS WHERE COD_EMP = :E AND NUMNF_ENT = '7788'", {{"E", emp}});
        Expect(!e.empty() && e[0][0] == "1", "the purchase of the new company");
        ProcuraNaLista(*ret, Listas()[2], true, "segunda-empresa-07-entradas");
    });
    steps.Run("segunda empresa: uma NF-e autorizada e achada na consulta de notas", [&] {
        ret->Click("Controle de Estoque > Nota Fiscal > Emissão");
        Espera(*ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the NF-e issue");
        Digita(*ret, "EdtCliFor", "2{Tab}");
        Espera(*ret, R"(EdtNomeCliFor: \S)", "the customer's name");
        Digita(*ret, "EdtCodTPV", "1{Tab}");
        Espera(*ret, R"(EdtNomeTPV: \S)", "the sale type's name");
        Digita(*ret, "cod_tra", "1{Tab}");
        Espera(*ret, R"(EdtNomeTra: \S)", "the carrier's name");
        // The model as a shop types it on the note.
        Digita(*ret, "EdtModelo", "55{Tab}");
        std::string m = Junta(MensagensAgora(*ret));
        ret->Click("BtnGravar");
        m += Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
        Digita(*ret, "EdtCodPro", "2704{Tab}");
        Espera(*ret, "EdtNomePro: AGUA MINERAL", "the product's name in the item");
        // Three units at 2,00 make the 6,00 that the notes consult's row in Listas() expects.
        Digita(*ret, "EdtQuant", "3,00{Tab}");
        ret->Click("BtnGrava");
        m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "item saved:\n" + m);
        ret->Click("BtnFinalizar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "note closed:\n" + m);
        ret->Click("BtnEnviarNFe");
        m = Junta(MensagensCom(*ret, "Enviar a nota fiscal n."));
        Expect(m.find("Enviar a nota fiscal n.") != std::string::npos, "the question before sending:\n" + m);
        // `m` is reused in the loop below, so the question's text is kept apart for the final
        // failure message.
        const std::string pergunta = m;
        // Returns the text of the first XML that names this company as issuer and carries a
        // protocol number, or an empty text. Both are needed: the first passes over other
        // companies' notes, the second a note written but not yet answered.
        auto autorizada = [&st] {
            for (const auto& pasta : {st.Home(), st.Data()})
                for (const auto& f : FindFiles(pasta, R"(-(nfe|procNFe)\.xml$)")) {
                    const std::string x = ReadFile(f);
                    if (x.find(std::string("<emit><CNPJ>") + kCnpj + "</CNPJ>") != std::string::npos &&
                        x.find("<nProt>") != std::string::npos)
                        return x;
                }
            return std::string();
        };
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
        std::string xml;
        // The files are looked at before the clock, so there is at least one look. Each turn also
        // collects the program's messages, and any message at this stage counts as a failure.
        while ((xml = autorizada()).empty() && std::chrono::steady_clock::now() < fim) {
            m = Junta(MensagensAgora(*ret));
            Expect(m.empty(), "the send's answer:\n" + m);
        }
        ret->Shot("segunda-empresa-08-nfe");
        // Status 100 is the tax authority's "authorised". If the time ran out `xml` is empty, and
        // that fails here too.
        Expect(xml.find("<cStat>100</cStat>") != std::string::npos, "the new company's note authorised:\n" + pergunta);
        // Its DANFE's preview, with the company's name and CNPJ.
        Espera(*ret, R"(\| PreviewForm [^\n]*\[active\])", "the DANFE's preview");
        ret->Click("Fechar");
        m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "nothing said after the authorised note's DANFE:\n" + m);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmNotaFiscal)", "the NF-e issue");
        const Rows n = Sql(st, "SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_EMP = :E", {{"E", emp}});
        Expect(!n.empty() && n[0][0] == "1", "the note of the new company");
        ProcuraNaLista(*ret, Listas()[3], true, "segunda-empresa-09-notas");
    });
    steps.Run("segunda empresa: a NF-e no relatório das notas fiscais", [&] {
        const Rows n = Sql(st, "SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_EMP = :E", {{"E", emp}});
        // An NF-e access key contains its issuer's CNPJ, so finding it there tells whose note this
        // is.
        Expect(n.size() == 1 && n[0][0].find(kCnpj) != std::string::npos, "the note's access key of the company");
        if (n.size() == 1) chave = n[0][0];
        Expect(NoRelatorioDeNotas(*ret, "segunda-empresa-10-relatorio").find(chave) != std::string::npos,
               "the note in the notes' report of its company");
    });
    steps.Run("segunda empresa: a primeira empresa não lista o que é da segunda", [&] {
        // The company is chosen at sign-in, so seeing the first company's lists takes a new
        // session.
        ret->Stop();
        EntraNaRetaguarda(st, ret);
        int n = 0;
        // These are the same searches that found the documents before, now with `listado` false;
        // the counter numbers the pictures 1 to 4.
        for (const Lista& l : Listas()) ProcuraNaLista(*ret, l, false, "segunda-empresa-11-primeira-" + std::to_string(++n));
        // An empty text is found in any string, so without the first test a key that was never
        // read would look like a note listed in the wrong company.
        Expect(chave.empty() || NoRelatorioDeNotas(*ret, "segunda-empresa-11-primeira-relatorio").find(chave) == std::string::npos,
               "the second company's note not in the first's notes' report");
    });
    // `ret` may be null here if no program was started, hence the test.
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
