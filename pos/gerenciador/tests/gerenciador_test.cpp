// The manager's list and service status, the pending sends, the technician
// passwords and the accounting console, on a Firebird file with the simulators.
#include "pos/gerenciador/config_nfce.h"
#include "pos/gerenciador/senhas.h"
#include "pos/gerenciador/tests/fixture.h"

#include <common/serie_nfce.h>
#include <platform/sys/datetime.h>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace fs = std::filesystem;
using gerenciador::EstadoDaLinha;
using gerenciador::EstadoNFCe;

// The tests use this fixture to bring sales to an exact state in the database and then run the
// manager's forms on them. Message boxes are collected in caixas and read back through Caixas(),
// so a test checks both what the operator is told and what the rows hold afterwards. Later steps
// of a test reuse rows and lists that earlier ones left, so moving a step changes the expected
// numbers.
class Gerenciador : public testing::Gerenciamento {
protected:
    // A sale with two items, recorded without its NFC-e.
    int VendaSemNFCe() {
        // The sale in progress is shared state reached through Venda(). It is cleared first
        // because tests call this method several times, and the second sale would otherwise begin
        // with the code and total of the first.
        Venda() = EstadoVenda{};
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014"}) tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        // The total has to be recorded before the payment is inserted, because the INSERT copies
        // TOTAL_VEN from the sale's row. In the other order the payment would take whatever value
        // the row held before.
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", Currency(), v.TotalVenda);
        Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) SELECT COD_VEN, 1, TOTAL_VEN FROM "
             "VENDAS WHERE COD_VEN = " + std::to_string(v.CodVenda)});
        return v.CodVenda;
    }
    // The text goes into the SET clause as it stands. The caller therefore writes complete SQL,
    // with quotes around strings, and can set several columns at once or put a real NULL in one.
    void Linha(int cod, const std::string& sets) {
        Sql({"UPDATE VENDAS SET " + sets + " WHERE COD_VEN = " + std::to_string(cod)});
    }
};

TEST_F(Gerenciador, PendentesListaChaveNulaEEnviarTodasFechaOFormulario) {
    const int nula = VendaSemNFCe();
    Linha(nula, "NFCE_NUM = 1, NFCE_SERIE = 1, CHAVE_NFCE = NULL, NFCE_CANCELADA = 'N', INUTILIZADA = 0, OFFLINE = 0, "
                "CANCELADA_VEN = 0");
    const int vazia = VendaSemNFCe();
    Linha(vazia, "NFCE_NUM = 2, NFCE_SERIE = 1, CHAVE_NFCE = '', NFCE_CANCELADA = 'N', INUTILIZADA = 0, OFFLINE = 0, "
                 "CANCELADA_VEN = 0");
    // Never pending: a placeholder for voiding, and a sale before the check's date.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "INUTILIZADA, CANCELADA_VEN, OFFLINE) VALUES (700, 1, 1, CURRENT_DATE, 9, 1, 'LANCAMENTO PARA INUTILIZACAO', "
         "'N', 0, 0, 0)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, NFCE_CANCELADA, INUTILIZADA, "
         "CANCELADA_VEN, OFFLINE) VALUES (701, 1, 1, CURRENT_DATE - 10, 8, 1, 'N', 0, 0, 1)"});
    // Of the four rows set up here, 700 carries the voiding placeholder and 701 is ten days old.
    // Counting from yesterday leaves the null-key sale and the empty-key sale, hence 2.
    EXPECT_EQ(dm.ContaNFCePendentes(sys::Date() - 1), 2);

    gerenciador::TEnvioPendentes p(dm, nfce, *fiscal, contabil::Biblioteca());
    Prepara(p);
    // Company, register, series and start date are the form's own fields, and Carrega takes no
    // arguments, so they are filled in before it runs.
    p.CodEmp = 1;
    p.CodCai = 1;
    p.Serie = 1;
    p.Data = sys::Date() - 1;
    p.Carrega();
    ASSERT_EQ(p.Lista.size(), 2u);
    EXPECT_EQ(p.Lista[0].COD_VEN, nula);
    // The two listed sales differ in their key, NULL in one and an empty string in the other. Both
    // are pending, and ChaveNula tells the first case apart after loading. A condition that only
    // compared the key with '' would lose this row, since NULL equals nothing in SQL.
    EXPECT_TRUE(p.Lista[0].ChaveNula);
    EXPECT_EQ(p.lblnotas, "Foram encontradas no sistema: 002 NFC-e Pendentes!");

    p.EnviarTodas();
    EXPECT_TRUE(p.Lista.empty()) << Caixas();
    EXPECT_TRUE(p.Fechar);
    // Sending keeps the number the sale already had: it was set to 1 above and is still 1, with
    // OFFLINE at 0. A resend that took a new number would leave a gap in the series.
    EXPECT_EQ(V("OFFLINE || '/' || NFCE_NUM", nula), "0/1");
    EXPECT_FALSE(V("NFCE_PROTOCOLO", vazia).empty());
    // Called directly with 1, the text is in the singular, with the count padded to three digits.
    // The form's label after a voiding stays in the plural for the same count, so the two wordings
    // are separate cases.
    EXPECT_EQ(gerenciador::TextoPendentes(1), "Foi encontrado no sistema: 001 NFC-e Pendente!");
}

// The pending form after each voiding: the plural count while any is left
// (one too, as after a send), then it closes with none.
TEST_F(Gerenciador, PendentesDepoisDaInutilizacaoContamEFecham) {
    const int primeira = VendaSemNFCe(), segunda = VendaSemNFCe();
    for (const auto& [venda, numero] : {std::pair{primeira, 3}, std::pair{segunda, 4}})
        Linha(venda, "NFCE_NUM = " + std::to_string(numero) + ", NFCE_SERIE = 1, CHAVE_NFCE = '', NFCE_CANCELADA = "
                     "'N', INUTILIZADA = 0, OFFLINE = 0, CANCELADA_VEN = 0");
    gerenciador::TEnvioPendentes p(dm, nfce, *fiscal, contabil::Biblioteca());
    Prepara(p);
    p.CodEmp = p.CodCai = p.Serie = 1;
    p.Data = sys::Date() - 1;
    p.Carrega();
    ASSERT_EQ(p.Lista.size(), 2u);
    // Each step voids one sale and gives the form's state after it. Voiding number 3 leaves one
    // sale, so the label says 001 and the form stays open; voiding number 4 leaves none and Fechar
    // becomes true. A null rotulo means the label is not checked in that step.
    const struct {
        int venda;
        const char* rotulo;
        bool fecha;
    } passos[] = {{primeira, "Foram encontradas no sistema: 001 NFC-e Pendentes!", false},
                  {segunda, nullptr, true}};
    for (const auto& passo : passos) {
        // Atual is the row that Linha and Inutilizar work on. A voided sale leaves the list and
        // the next one moves up, so index 0 is right in both rounds; advancing it would run past
        // the end in the second.
        p.Atual = 0;
        ASSERT_EQ(p.Linha()->COD_VEN, passo.venda);
        ASSERT_TRUE(p.Inutilizar()) << Caixas();
        EXPECT_EQ(V("INUTILIZADA", passo.venda), "1");
        if (passo.rotulo) {
            EXPECT_EQ(p.lblnotas, passo.rotulo);
        }
        EXPECT_EQ(p.Fechar, passo.fecha);
    }
}

TEST_F(Gerenciador, FiltrosDoGerenciadorENumeroIgnoraDatas) {
    const int venda = VendaAutorizada();
    // Each row differs in what a filter looks at: 710 is cancelled and dated 2001, 711 has null
    // flags, 712 is offline, and 713 belongs to register 2. The authorised sale made above
    // completes the set.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA) VALUES (710, 1, 1, '2001-01-02', 30, 1, 'K1', 'S', 0, 0)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA) VALUES (711, 1, 1, CURRENT_DATE, 31, 1, 'K2', NULL, NULL, 0)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA) VALUES (712, 1, 1, CURRENT_DATE, 32, 1, 'K3', 'N', 1, 0)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA) VALUES (713, 1, 2, CURRENT_DATE, 33, 1, 'K4', 'N', 0, 0)"});
    gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
    Prepara(g);
    g.DataIni = g.DataFim = sys::Date();
    // Joins the sale codes in list order, each followed by a space, so one comparison checks the
    // content, the order and the absence of extra rows. An empty list gives an empty string.
    const auto codigos = [&] {
        std::string r;
        for (const auto& l : g.Lista) r += std::to_string(l.COD_VEN) + " ";
        return r;
    };
    g.Filtrar();
    // Null flags are listed; another register is not.
    EXPECT_EQ(codigos(), std::to_string(venda) + " 711 712 ");
    // Row 1 is sale 711. It has a key but null flags and no protocol, and it still counts as
    // pending: having a key is not enough to be taken as authorised.
    EXPECT_EQ(EstadoDaLinha(g.Lista[1]), EstadoNFCe::Pendente);
    EXPECT_EQ(EstadoDaLinha(g.Lista[2]), EstadoNFCe::Offline);
    // A number entered for voiding is pending until the authority voids it.
    gerenciador::LinhaNFCe inutilizacao = g.Lista[1];
    // Only a copy in memory is changed. EstadoDaLinha works from the row's fields alone, so the
    // same row can be taken through both states without touching the database or the loaded list.
    inutilizacao.CHAVE_NFCE = gerenciador::kLancamentoInutilizacao;
    EXPECT_EQ(EstadoDaLinha(inutilizacao), EstadoNFCe::Pendente);
    inutilizacao.INUTILIZADA = 1;
    EXPECT_EQ(EstadoDaLinha(inutilizacao), EstadoNFCe::Inutilizada);
    g.Filtro = "Emitidas em Contingência";
    g.Filtrar();
    EXPECT_EQ(codigos(), "712 ");
    g.Filtro = "Canceladas";
    g.Filtrar();
    // The one cancelled sale, 710, is from 2001 and the range is today, so the dates still limit a
    // search by state. The next search finds the same sale by its number.
    EXPECT_EQ(codigos(), "");
    g.Nota = "30";  // a number finds its note in the whole history
    g.Filtrar();
    EXPECT_EQ(codigos(), "710 ");
    // The text is split at the commas: 031 becomes 31, 3x is dropped because it is not a number,
    // and 030 becomes 30. Sale 710 comes back first although its number was typed last, and in
    // spite of its date.
    g.PesquisaFaixa("031, 3x, 030");
    EXPECT_EQ(codigos(), "710 711 ");
    EXPECT_EQ(gerenciador::NumerosDaFaixa("001, 003,x, 006"), (std::vector<int>{1, 3, 6}));

    // Resending an authorised online row is refused.
    g.Filtro = "Todas";
    // A Nota of "0" counts as no number, so the state filter and today's dates apply again. That
    // brings the authorised sale back to the first row, which the resend and the file copy below
    // depend on.
    g.Nota = "0";
    g.Filtrar();
    caixas.clear();
    g.Reenviar();
    EXPECT_EQ(Caixas(), "Gerenciador de NFCe: NFCe já enviada\n");

    // The register's sequence number; a text that is not a number changes nothing.
    EXPECT_FALSE(g.AlteraSequencia("12a"));
    EXPECT_TRUE(g.AlteraSequencia("41"));
    EXPECT_EQ(Um("SELECT NFCE_NUMERO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1"), "41");

    // The month's export copies the authorised XML from the component's save folder.
    const std::string chave = V("CHAVE_NFCE", venda);
    fs::copy_file(g.XmlAutorizada(g.Lista[0]), pastas.Eventos + chave + "-nfe.xml",
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> linhas;
    // The result is the number of files copied: 1, as only the authorised sale has an XML in the
    // folder. The progress total is 3, which matches today's rows of register 1: the authorised
    // sale, 711 and 712.
    EXPECT_EQ(g.ExportaNotasMes(pasta.Path() + "mes", [&](const std::string& l) { linhas.push_back(l); }), 1);
    EXPECT_TRUE(fs::exists(pasta.Path() + "mes/" + chave + "-nfe.xml"));
    // The subfolder for cancelled notes is created even though the month has no cancelled note to
    // put in it.
    EXPECT_TRUE(fs::is_directory(pasta.Path() + "mes/Canceladas"));
    EXPECT_EQ(linhas.front(), "Copiando arquivos 0/3");
}

TEST_F(Gerenciador, EnviarTodasPulaInutilizadasEAutorizadasOnline) {
    const int autorizada = VendaAutorizada();
    const int offline = VendaSemNFCe();
    Linha(offline, "NFCE_NUM = 2, NFCE_SERIE = 1, CHAVE_NFCE = '', NFCE_CANCELADA = 'N', INUTILIZADA = 0, OFFLINE = 1, "
                   "CANCELADA_VEN = 0");
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA) VALUES (730, 1, 1, CURRENT_DATE, 3, 1, 'LANCAMENTO PARA INUTILIZACAO', 'N', 0, 1)"});
    gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
    Prepara(g);
    g.DataIni = g.DataFim = sys::Date();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 3u);
    // The three listed rows are walked in one call. The authorised sale and the voided 730 are
    // passed over without an entry in Status, so its size shows how many rows were sent, not how
    // many were seen.
    g.ReenviarTodas();
    // Only the offline row was sent; its answer is in the status list.
    ASSERT_EQ(g.Status.size(), 1u) << Caixas();
    EXPECT_EQ(g.Status[0].NUMERO, 2);
    EXPECT_EQ(g.Status[0].STATUS, 100);
    EXPECT_FALSE(V("NFCE_PROTOCOLO", offline).empty());
    // The rows passed over are unchanged: 730 is still voided and the authorised sale still has
    // number 1.
    EXPECT_EQ(V("INUTILIZADA", 730), "1");
    EXPECT_EQ(V("NFCE_NUM", autorizada), "1");
}

TEST_F(Gerenciador, ConsultaWebServiceMostraOStatus) {
    gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
    Prepara(g);
    g.StatusServico();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Status WebService: Status NFCe : Serviço em Operação(107)");
    // With the simulator stopped the query fails, and the failure comes back as ordinary text
    // while tipo says ERRO. A caller must look at tipo to tell an answer from a failure, because
    // no exception reaches it.
    sim->Parar();
    std::string tipo;
    const std::string texto = gerenciador::ConsultaStatusServico(nfce, tipo);
    // Searching from position 0 and expecting 0 means "starts with". The rest of the text is left
    // open because it depends on how the connection failed.
    EXPECT_EQ(texto.rfind("ERRO NFCe: ", 0), 0u) << texto;
    EXPECT_EQ(tipo, "ERRO");
    // The connection test is a replaceable function. The service is still stopped here, so a query
    // would end in the ERRO text; getting the no-internet message instead shows that the test
    // comes before the query.
    g.TemInternet = [] { return false; };
    caixas.clear();
    g.StatusServico();
    EXPECT_EQ(Caixas(), "Operação indisponível, o computador está sem internet!\n");
}

TEST_F(Gerenciador, SenhaDeTecnicoComHashLimiteERegistroSemASenha) {
    // The count of failed attempts takes no database argument and is kept in the program, so it
    // outlives a single test. It is cleared here against earlier failures, and again at the end so
    // that these ones do not lock out another test.
    gerenciador::ZeraTentativasSenha();
    using gerenciador::ResultadoSenha;
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "pliv", "sequencia"), ResultadoSenha::Aceita);
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "twemo_571", "sequencia"), ResultadoSenha::Aceita);
    // Each row holds a salted-hash string that begins with the name of its method, and both
    // accepted passwords have one. The comparison therefore has to hash what was typed; it cannot
    // be done in SQL.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SENHAS_TECNICO WHERE HASH LIKE 'pbkdf2-sha256$%'"), "2");
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "segredo-errado", "sequencia"), ResultadoSenha::Recusada);
    const std::string log = Um("SELECT LIST(ACAO || ' ' || OBS, '|') FROM LOGS WHERE TABELA = 'SENHAS_TECNICO'");
    EXPECT_NE(log.find("SENHA TECNICO RECUSADA Usuario ADM em sequencia"), std::string::npos) << log;
    // A refusal is logged with the user and the operation, but the typed text must stay out: a
    // mistyped password is often close to the real one.
    EXPECT_EQ(log.find("segredo"), std::string::npos);
    // With the refusal above, these make three wrong attempts. The fourth call returns Bloqueada
    // instead of Recusada, so callers have to handle both results.
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "x", "sequencia"), ResultadoSenha::Recusada);
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "y", "sequencia"), ResultadoSenha::Recusada);
    // Locked out: even the right password is refused for a while.
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "PLIV", "sequencia"), ResultadoSenha::Bloqueada);
    gerenciador::ZeraTentativasSenha();
    gerenciador::DefineSenhaTecnico(dm, 1, "nova");
    // The password was defined in lower case and is accepted in upper case, so letter case is
    // ignored. The one it replaced stops working at once.
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "NOVA", "sequencia"), ResultadoSenha::Aceita);
    EXPECT_EQ(gerenciador::ConfereSenhaTecnico(dm, "PLIV", "sequencia"), ResultadoSenha::Recusada);
    gerenciador::ZeraTentativasSenha();
}

TEST_F(Gerenciador, ConsoleContabilEnviaTodosConsultaEDesativa) {
    Contabil("1", "S");
    // The file starts out readable by everyone so that the check after CarregaIni means something:
    // 0644 masked with 077 leaves 044, and loading the configuration has to bring that to zero.
    fs::permissions(pasta.File("QUORVELA_01.ini"), fs::perms(0644), fs::perm_options::replace);
    const int venda = VendaAutorizada();
    const std::string chave = V("CHAVE_NFCE", venda);
    // EnviaTodos passes over rows that already have an identifier, so the column is emptied to
    // make the sale eligible again.
    Linha(venda, "ID_INTEG_ONVIO = NULL");
    // A sale of another company and register is listed too; a pending one is passed over.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, "
         "NFCE_CANCELADA, OFFLINE, INUTILIZADA) VALUES (720, 2, 5, CURRENT_DATE, CURRENT_TIMESTAMP, 40, 1, 'K5', 'N', "
         "1, 0)"});
    contabil::Estacao e = contabil::EstacaoPDV(dm);
    contabil::TGerOnvio c(e, contabil::Biblioteca());
    c.PastaAutorizadas = fs::path(nfce.Configuracoes().Arquivos().GetPathNFe(sys::Now(), "", "", 65)).string();
    c.PastaEventos = pastas.Eventos;
    c.PastaInutilizadas = pastas.Inutilizadas;
    c.CarregaIni();
    EXPECT_EQ(fs::status(pasta.File("QUORVELA_01.ini")).permissions() & fs::perms(077), fs::perms::none);
    c.Filtra(sys::Date(), sys::Date());
    ASSERT_EQ(c.Linhas.size(), 2u);
    EXPECT_EQ(c.Linhas[0].STATUS, "Autorizada");
    EXPECT_EQ(c.Linhas[1].STATUS, "Pendente");
    EXPECT_EQ(c.ReenviaXml(1), "NFCe pendente! por favor regularize o envio!");

    // The counter covers the rows to be sent, not the rows listed. Two are listed, the pending one
    // is passed over, and the text says 1/1.
    EXPECT_EQ(c.EnviaTodos(), "\r\n O XML da NFC-e 1/1 foi enviado! id: 5001");
    EXPECT_EQ(V("ID_INTEG_ONVIO", venda), "5001");
    // The list is loaded again so that its row carries the identifier just stored, which is what
    // makes the second call find nothing to send.
    c.Filtra(sys::Date(), sys::Date());
    EXPECT_EQ(c.EnviaTodos(), "Nenhum registro foi enviado! ");  // a row with an identifier is never sent again

    // An error text of the library is logged and never stored as the identifier.
    contabil->Define("ERRO", "Falha de autenticacao");
    EXPECT_EQ(c.ReenviaXml(0), "Erro ao gravar nota no servidor, erro: Falha de autenticacao");
    EXPECT_EQ(V("ID_INTEG_ONVIO", venda), "5001");
    const std::string log = testing::Ler(pasta.File("logPDV.txt"));
    EXPECT_NE(log.find("Falha de autenticacao"), std::string::npos);
    EXPECT_EQ(log.find("TOKEN-A"), std::string::npos);

    // The simulated library is told about this sale's key only. Row 0 is therefore found, while
    // row 1, whose key is K5, gets the not-found answer with the library's own text after it.
    contabil->Define("NOTA_" + chave, "5001");
    EXPECT_EQ(c.ConsultaNota(0), "Nota encontrada no servidor contábil, id: 5001");
    EXPECT_EQ(c.ConsultaNota(1), "Nota não encontrada no servidor contábil ! Nao encontrada");

    // Onvio: the company argument, the kind's folder.
    c.escolha = contabil::TGerOnvio::Escolha::Onvio;
    c.Configura();
    EXPECT_EQ(c.escolha, contabil::TGerOnvio::Escolha::Onvio);
    EXPECT_NE(contabil->Chamadas().find("Configura|01"), std::string::npos);
    // The letter selects the folder and the key gives the file name. An unknown letter yields an
    // empty path, which callers must treat as "no file".
    EXPECT_EQ(c.CaminhoXmlOnvio("A", chave), pasta.Path() + "NFCe/Transmitidas/" + chave + "-nfe.xml");
    EXPECT_EQ(c.CaminhoXmlOnvio("X", chave), "");
    // No XML was put in that folder, so the resend stops with a message. The consult works all the
    // same, because it needs the stored identifier 5001 and not the file.
    EXPECT_EQ(c.ReenviaXml(0), "Não encontrado arquivo XML.");
    EXPECT_EQ(c.ConsultaNota(0), "Documento 5001 integrado");

    // Switching off writes TIPO 0 and blocks consulting and sending.
    c.escolha = contabil::TGerOnvio::Escolha::Desativar;
    c.Configura();
    // The value is read back from the file, not from the console object, so the choice holds for
    // whatever reads the configuration next. The permission check below repeats the earlier one
    // because Configura has written the file since.
    EXPECT_EQ(contabil::LeConfigContabil(pasta.Path(), 1).TipoContabil, "0");
    EXPECT_EQ(c.ConsultaNota(0), contabil::kNaoConfigurado);
    EXPECT_EQ(fs::status(pasta.File("QUORVELA_01.ini")).permissions() & fs::perms(077), fs::perms::none);
}

TEST_F(Gerenciador, EntregaOnvioESemTipoNaoEntrega) {
    Contabil("2", "S");
    const int venda = VendaAutorizada();
    EXPECT_EQ(V("ID_INTEG_ONVIO", venda), "5000");
    EXPECT_NE(contabil->Chamadas().find("EnviaXmlTidHTTP|01|"), std::string::npos);
    // A text that is no identifier is logged, never stored.
    contabil->Define("ONVIO_ID", "Falha Onvio");
    const int semId = VendaAutorizada();
    EXPECT_EQ(V("ID_INTEG_ONVIO", semId), "");
    EXPECT_NE(testing::Ler(pasta.File("logPDV.txt")).find("Falha Onvio"), std::string::npos);
    // The file is replaced by one that has a token but no TIPO. The sale that follows gets no
    // identifier: a token alone does not turn the delivery on.
    testing::Escreve(pasta.File("QUORVELA_01.ini"), "[DRAVELIN]\r\nTOKEN=T\r\n");
    contabil->Define("PASTA", pasta.Path());
    const int outra = VendaAutorizada();
    EXPECT_EQ(V("ID_INTEG_ONVIO", outra), "");
    // TIPO 1 with ATIVAONVIO "N": the token is checked, nothing is sent.
    Contabil("1", "N");
    const int terceira = VendaAutorizada();
    EXPECT_EQ(V("ID_INTEG_ONVIO", terceira), "");
    const std::string chamadas = contabil->Chamadas();
    EXPECT_NE(chamadas.find("ValidaGeraTokenIni|01"), std::string::npos);
    EXPECT_EQ(chamadas.find("AddOrUpdateNota"), std::string::npos);
}

TEST_F(Gerenciador, ConfiguracaoDoCertificadoGuardaSelaEConsultaOServico) {
    gerenciador::TConfigNFCe c(dm);
    // The step that applies the saved settings to the component is replaced by one that does
    // nothing. The made-up certificate data below would otherwise take the place of the settings
    // nfce needs to reach the simulator.
    c.Configura = [](fiscal::nfe::TOrviNFe&) {};
    gerenciador::DadosNFCe d = c.Carrega();
    d.NUMERO_SERIE_CERTIFICADO = "ABC123";
    d.SENHA_CERTIFICADO = "senha-do-pfx";
    d.NFCE_ID_TOKEN = "7";
    d.NFCE_TOKEN = "CSC-SECRETO";
    d.NFCE_AMBIENTE = 0;
    std::string tipo;
    // Pending changes are saved before the query.
    EXPECT_EQ(c.ConsultaWebService(d, nfce, tipo), "Status NFCe : Serviço em Operação(107)");
    EXPECT_EQ(tipo, "INFO");
    EXPECT_EQ(Um("SELECT NUMERO_SERIE_CERTIFICADO || '/' || NFCE_ID_TOKEN || '/' || NFCE_AMBIENTE FROM PARAMETROS "
                 "WHERE COD_EMP = 1"),
              "ABC123/7/0");
    const std::string guardada = Um("SELECT SENHA_CERTIFICADO || ' ' || NFCE_TOKEN FROM PARAMETROS WHERE COD_EMP = 1");
    // The query joins the two columns with a space. The prefix test sees only the start, which is
    // the certificate password, while the two searches below cover both stored values.
    EXPECT_EQ(guardada.rfind("v2:", 0), 0u);
    EXPECT_EQ(guardada.find("senha-do-pfx"), std::string::npos);
    EXPECT_EQ(guardada.find("CSC-SECRETO"), std::string::npos);
    // A series another register of the company issues in is refused, nothing written;
    // the start would refuse the register with the same words.
    Sql({"UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE) VALUES (2, 1, 'CAIXA DOIS', 4) "
         "MATCHING (COD_CAI, COD_EMP)"});
    d.NFCE_SERIE = 4;
    d.NFCE_NUMERO = 77;
    d.NFCE_AMBIENTE = 1;
    // Series and number are read together before the refused call and compared after it. Checking
    // both shows that the number 77, which is valid by itself, is not written either. COALESCE is
    // needed because a NULL would turn the whole joined text into NULL.
    const std::string antes = Um("SELECT COALESCE(NFCE_SERIE, 0) || '/' || COALESCE(NFCE_NUMERO, 0) FROM CAIXA "
                                 "WHERE COD_EMP = 1 AND COD_CAI = " + std::to_string(dm.sessao.CodCaixa));
    EXPECT_EQ(c.Grava(d, true), common::TextoSerieEmUso(4, {2, "CAIXA DOIS"}));
    EXPECT_EQ(Um("SELECT COALESCE(NFCE_SERIE, 0) || '/' || COALESCE(NFCE_NUMERO, 0) FROM CAIXA WHERE COD_EMP = 1 AND "
                 "COD_CAI = " + std::to_string(dm.sessao.CodCaixa)),
              antes);
    // Register 2 moves to series 5, which frees series 4. The same data is then accepted, and an
    // empty text means it was saved.
    Sql({"UPDATE CAIXA SET NFCE_SERIE = 5 WHERE COD_EMP = 1 AND COD_CAI = 2"});
    EXPECT_EQ(c.Grava(d, true), "");
    const gerenciador::DadosNFCe lido = c.Carrega();
    // Carrega gives back the text as it was typed, so the stored form is reversible, unlike the
    // technician passwords, which are hashed.
    EXPECT_EQ(lido.SENHA_CERTIFICADO, "senha-do-pfx");
    EXPECT_EQ(lido.NFCE_TOKEN, "CSC-SECRETO");
    EXPECT_EQ(lido.NFCE_AMBIENTE, 1);
    EXPECT_EQ(lido.NFCE_SERIE, 4);
    EXPECT_EQ(lido.NFCE_NUMERO, 77);

    // The picker lists the folder's certificates that open with the password.
    const auto& pki = platform::cert::testing::TestPki::shared();
    fs::create_directories(pasta.Path() + "Certificados");
    fs::copy_file(pki.company.p12, pasta.Path() + "Certificados/empresa.pfx");
    const auto lista = gerenciador::CertificadosDaPasta(pasta.Path() + "Certificados/", pki.password);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_FALSE(lista[0].serialNumber.empty());
    // A certificate that does not open with the given password is left out without an error, so an
    // empty list can mean a wrong password as well as an empty folder.
    EXPECT_TRUE(gerenciador::CertificadosDaPasta(pasta.Path() + "Certificados/", "outra").empty());
}

TEST_F(Gerenciador, ReimpressaoDeFichaSoAsDuasUltimasComFichaLigada) {
    const int a = VendaSemNFCe(), b = VendaSemNFCe(), c = VendaSemNFCe();
    Linha(c, "CANCELADA_VEN = 1");
    Sql({"UPDATE CAIXA SET IMPRIME_FICHA = NULL WHERE COD_CAI = 1"});
    // A null IMPRIME_FICHA counts as switched off, and then no sale is offered although two would
    // qualify.
    EXPECT_TRUE(gerenciador::UltimasVendasFicha(dm).empty());
    Sql({"UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1"});
    const auto vendas = gerenciador::UltimasVendasFicha(dm);
    // Sale c is the latest but is cancelled, so it does not take one of the two places. The result
    // is b and then a, newest first.
    ASSERT_EQ(vendas.size(), 2u);
    EXPECT_EQ(vendas[0].COD_VEN, b);
    EXPECT_EQ(vendas[1].COD_VEN, a);
    const auto itens = gerenciador::ItensDaFicha(dm, b);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].COD_PRO, 2701);
}

}  // namespace
}  // namespace pos
