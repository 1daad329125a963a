// Cancellation, voiding and the accounting hand-over against the simulators.
#include "pos/gerenciador/tests/fixture.h"
#include "pos/tests/impressora_virtual.h"

#include <fiscal/dfe/fusohorario.h>
#include <platform/util/text.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

namespace pos {
namespace {

namespace sys = platform::sys;
using testing::Ler;

class Cancelamento : public testing::Gerenciamento {
protected:
    gerenciador::TGerenciador Gerenciador() {
        gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
        Prepara(g);
        g.DataIni = g.DataFim = sys::Date();
        return g;
    }
};

TEST_F(Cancelamento, AutorizadaEntregueAoContabilDepoisCanceladaComEstado1) {
    Contabil("1", "S");
    contabil->Define("TOKEN_VALIDO", "N");  // the token is renewed and read again
    contabil->Define("TOKEN_NOVO", "TOKEN-B");
    Sql({"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2701",
         "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 10) "
         "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
    const auto estoque = [this] {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    };
    const int venda = VendaAutorizada();
    EXPECT_EQ(estoque(), "9");
    const std::string chave = V("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u);
    // The hand-over stored the identifier the library returned.
    EXPECT_EQ(V("ID_INTEG_ONVIO", venda), "5000");
    const std::string chamadas = contabil->Chamadas();
    EXPECT_NE(chamadas.find("ValidaGeraTokenIni|01"), std::string::npos) << chamadas;
    EXPECT_NE(chamadas.find("AddOrUpdateNota|TOKEN-B|#" + chave + "|001|11222333000181|0|1|65|"), std::string::npos)
        << chamadas;

    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    EXPECT_EQ(gerenciador::EstadoDaLinha(g.Lista[0]), gerenciador::EstadoNFCe::Enviada);
    std::string impresso;
    g.ImprimeEvento = [&](const std::string& evento, bool) { impresso = evento; };
    contabil->Define("TOKEN_VALIDO", "S");
    ASSERT_TRUE(g.Cancelar()) << Caixas();
    EXPECT_TRUE(sim->Cancelada(chave));
    EXPECT_EQ(V("CANCELADA_VEN || NFCE_CANCELADA", venda), "1S");
    EXPECT_NE(V("DATACANCELAMENTO", venda), "");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(venda) +
                  " AND VENDA_CANCELADA = 1"),
              "2");
    EXPECT_EQ(estoque(), "10");  // the cancelled items' stock is back
    const std::string evento = pastas.Eventos + "110111" + chave + "01-procEventoNFe.xml";
    EXPECT_EQ(impresso, evento);  // the cancellation prints its event
    const std::string depois = contabil->Chamadas();
    EXPECT_NE(depois.find("AddOrUpdateNota|TOKEN-B|#" + chave + "|001|11222333000181|1|1|65|"), std::string::npos)
        << depois;
    EXPECT_NE(depois.find("|" + evento), std::string::npos);

    // The stored event is a cancellation the layout accepts.
    ASSERT_TRUE(std::filesystem::exists(evento)) << evento;
    EXPECT_EQ(Xsd("procEventoCancNFe_v1.00.xsd", evento), "");
    int pedidos = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta.Path())) {
        const std::string nome = e.path().filename().string();
        if (nome.size() > 12 && nome.substr(nome.size() - 12) == "-ped-eve.xml") {
            ++pedidos;
            EXPECT_EQ(Xsd("envEventoCancNFe_v1.00.xsd", e.path().string()), "") << nome;
        }
    }
    EXPECT_EQ(pedidos, 1);

    // Already cancelled: nothing is sent.
    g.Filtrar();
    EXPECT_FALSE(g.Cancelar());
    EXPECT_NE(Caixas().find("NFCe já Cancelada"), std::string::npos);
}

TEST_F(Cancelamento, ConsultaDe101MarcaCanceladaEMantemProtocolo) {
    Contabil("0", "N");
    const int venda = VendaAutorizada();
    const std::string prot = V("NFCE_PROTOCOLO", venda);
    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_TRUE(g.Cancelar()) << Caixas();
    // Marked back as not cancelled, a consultation restores it.
    Sql({"UPDATE VENDAS SET CANCELADA_VEN = 0, NFCE_CANCELADA = 'N' WHERE COD_VEN = " + std::to_string(venda)});
    g.Filtrar();
    caixas.clear();
    g.Consultar();
    EXPECT_EQ(V("CANCELADA_VEN || NFCE_CANCELADA", venda), "1S");
    EXPECT_EQ(V("NFCE_PROTOCOLO", venda), prot);
    EXPECT_NE(Caixas().find("Gerenciador NFCe: 101: "), std::string::npos) << Caixas();
    // No accounting registration with TIPO 0.
    EXPECT_EQ(contabil->Chamadas().find("AddOrUpdateNota"), std::string::npos);
}

TEST_F(Cancelamento, ErroDaBibliotecaNaoGravaIdEAvisa) {
    Contabil("1", "S");
    contabil->Define("ERRO", "Token expirado");
    const int venda = VendaAutorizada();
    EXPECT_EQ(V("ID_INTEG_ONVIO", venda), "");
    EXPECT_NE(Avisos().find("Erro ao gravar nota no servidor de integração contábil, erro de retorno: Token expirado "
                            "Erro: "),
              std::string::npos)
        << Avisos();
}

TEST_F(Cancelamento, InutilizacaoGuardaId41ComOAnoDaVenda) {
    Contabil("1", "S");
    auto g = Gerenciador();
    // Placeholders take their codes from the sale generator, which is never set back.
    Sql({"SET GENERATOR GNT_COD_VENDA TO 500"});
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE) VALUES (900, 1, 1, "
         "CURRENT_DATE, 6, 1)"});
    EXPECT_EQ(g.GeraVendasInutilizacao(1, 5, 7), 2);  // 6 is in use
    // Placeholders pending: voided only once the authority answers.
    EXPECT_EQ(Um("SELECT LIST(COD_VEN || ':' || NFCE_NUM, ',') FROM (SELECT COD_VEN, NFCE_NUM FROM VENDAS WHERE "
                 "INUTILIZADA IS NULL AND CHAVE_NFCE = 'LANCAMENTO PARA INUTILIZACAO' ORDER BY COD_VEN)"),
              "501:5,502:7");
    EXPECT_EQ(Um("SELECT GEN_ID(GNT_COD_VENDA, 0) FROM RDB$DATABASE"), "502");
    EXPECT_EQ(g.GeraVendasInutilizacao(1, 5, 7), 0);

    // A sale of last year keeps last year's number.
    const int anoPassado = sys::YearOf(sys::Date()) - 1;
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
         "OFFLINE, INUTILIZADA, CANCELADA_VEN) VALUES (800, 1, 1, '" + std::to_string(anoPassado) +
         "-12-30', 3, 1, '', 'N', 0, 0, 0)"});
    g.Nota = "3";
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    ASSERT_TRUE(g.Inutilizar()) << Caixas();
    const std::string id = V("CHAVE_NFCE", 800);
    ASSERT_EQ(id.size(), 41u) << id;
    EXPECT_EQ(id.substr(2, 2), sys::FormatFloat("00", anoPassado % 100));
    EXPECT_EQ(id.substr(0, 2) + id.substr(4, 14) + id.substr(18, 2) + id.substr(20, 3) + id.substr(23, 18),
              "3511222333000181" "65" "001" "000000003000000003");
    EXPECT_EQ(V("INUTILIZADA", 800), "1");
    EXPECT_NE(V("DATAINUTILIZACAO", 800), "");
    EXPECT_EQ(V("ID_INTEG_ONVIO", 800), "5000");  // registered as voided (state 2)
    EXPECT_NE(contabil->Chamadas().find("AddOrUpdateNota|TOKEN-A|#" + id + "|001|11222333000181|2|3|65|"),
              std::string::npos)
        << contabil->Chamadas();
    EXPECT_NE(Caixas().find("Numeração Iutilizada"), std::string::npos);

    // This year's placeholder: the current year of the state (still last year
    // at 01:30 UTC on 1 January, when the machine already dated it in January).
    g.Nota = "5";
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    ASSERT_TRUE(g.Inutilizar()) << Caixas();
    EXPECT_EQ(V("CHAVE_NFCE", 501).substr(2, 2),
              sys::FormatFloat("00", sys::YearOf(fiscal::dfe::DataHoraNoFusoConfigurado(35)) % 100));

    // The request and the answer kept by the component validate against the layout.
    int pedidos = 0, processados = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta.Path())) {
        const std::string nome = e.path().filename().string();
        if (nome.size() > 12 && nome.substr(nome.size() - 12) == "-ped-inu.xml") {
            ++pedidos;
            EXPECT_EQ(Xsd("inutNFe_v4.00.xsd", e.path().string()), "") << nome;
        }
        if (nome.size() > 16 && nome.substr(nome.size() - 16) == "-procInutNFe.xml") {
            ++processados;
            EXPECT_EQ(Xsd("procInutNFe_v4.00.xsd", e.path().string()), "") << nome;
        }
    }
    EXPECT_EQ(processados, 2);
    EXPECT_EQ(pedidos, 2);

    // Voiding the same number again: the authority refuses it and the row stays as it is.
    Sql({"UPDATE VENDAS SET INUTILIZADA = 0, CHAVE_NFCE = 'X' WHERE COD_VEN = 501"});
    g.Nota = "5";
    g.Filtrar();
    caixas.clear();
    EXPECT_FALSE(g.Inutilizar());
    EXPECT_NE(Caixas().find("Erro ao inutilizar, motivo: "), std::string::npos);
    EXPECT_EQ(V("INUTILIZADA", 501), "0");
}

// "Gerar Venda pra Inutilização": the placeholder is pending, not voided, until
// the service answers 102: made, not sent (no connection), then sent.
TEST_F(Cancelamento, VendaPraInutilizacaoPendenteAteOServicoResponder102) {
    auto g = Gerenciador();
    ASSERT_EQ(g.GeraVendasInutilizacao(1, 41, 41), 1);
    const std::string codigo = Um("SELECT COD_VEN FROM VENDAS WHERE NFCE_NUM = 41 AND NFCE_SERIE = 1");
    const int venda = std::stoi(codigo);
    auto estado = [&] {
        g.Nota = "41";
        g.Filtrar();
        for (const auto& l : g.Lista.Todas())
            if (l.COD_VEN == venda) return gerenciador::EstadoDaLinha(l);
        ADD_FAILURE() << "the manager does not list the placeholder";
        return gerenciador::EstadoNFCe::Enviada;
    };
    // Made: the row's INUTILIZADA null, listed as pending (no padlock).
    EXPECT_EQ(V("COALESCE(CAST(INUTILIZADA AS VARCHAR(5)), 'null')", venda), "null");
    EXPECT_EQ(estado(), gerenciador::EstadoNFCe::Pendente);
    // Not sent: without a connection nothing goes out and the row stays pending.
    g.TemInternet = [] { return false; };
    ASSERT_EQ(g.Lista.size(), 1u);
    EXPECT_FALSE(g.Inutilizar());
    EXPECT_EQ(V("COALESCE(CAST(INUTILIZADA AS VARCHAR(5)), 'null')", venda), "null");
    EXPECT_EQ(estado(), gerenciador::EstadoNFCe::Pendente);
    // Sent: the service voids it (102), and only now is the row voided.
    g.TemInternet = [] { return true; };
    ASSERT_TRUE(g.Inutilizar()) << Caixas();
    EXPECT_EQ(nfce.WebServices->Inutilizacao.cStat, 102);
    EXPECT_EQ(V("INUTILIZADA", venda), "1");
    EXPECT_EQ(V("CHAVE_NFCE", venda).size(), 41u);
    EXPECT_EQ(estado(), gerenciador::EstadoNFCe::Inutilizada);
}

TEST_F(Cancelamento, RecuperacaoDaPastaDeEnvioRestauraAAutorizacao) {
    Contabil("0", "N");
    const int venda = VendaAutorizada();
    const std::string chave = V("CHAVE_NFCE", venda), prot = V("NFCE_PROTOCOLO", venda);
    // The authorisation was lost on the row: offline, no protocol, another key.
    Sql({"UPDATE VENDAS SET OFFLINE = 1, NFCE_PROTOCOLO = NULL, CHAVE_NFCE = 'X' WHERE COD_VEN = " +
         std::to_string(venda)});
    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    EXPECT_EQ(g.PastaRecuperacao(g.Lista[0]), pastas.EnvioRetorno + "00100001");
    // A file that answers nothing useful comes first and is passed over after the pause.
    testing::Escreve(pastas.EnvioRetorno + "00100001/00000000_000000.xml", "<nada/>");
    std::vector<unsigned> pausas;
    g.Pausa = [&](unsigned ms) { pausas.push_back(ms); };
    ASSERT_TRUE(g.RecuperarPasta()) << Caixas();
    EXPECT_EQ(pausas, std::vector<unsigned>{800});
    EXPECT_EQ(V("OFFLINE || '/' || NFCE_PROTOCOLO || '/' || CHAVE_NFCE", venda), "0/" + prot + "/" + chave);
    EXPECT_NE(Caixas().find("Gerenciador NFCe: 100: "), std::string::npos) << Caixas();
    EXPECT_NE(Caixas().find(" - O XML da NFC-e foi Gerado!"), std::string::npos);

    // A missing folder and a missing file are only reported.
    Sql({"UPDATE VENDAS SET NFCE_NUM = 99 WHERE COD_VEN = " + std::to_string(venda)});
    g.Filtrar();
    caixas.clear();
    EXPECT_FALSE(g.RecuperarPasta());
    EXPECT_NE(Caixas().find("Nenhuma pasta de XML contendo dados da NFC-e selecionada foi localizada!"),
              std::string::npos);
    EXPECT_FALSE(g.RecuperarArquivo(pasta.Path() + "nao-existe.xml"));
    EXPECT_NE(Caixas().find("NFCe: XML não encontrado!\r\n"), std::string::npos);

    // Consulting a row whose XML is gone names the "-sit.xml" path of the events folder.
    Sql({"UPDATE VENDAS SET CHAVE_NFCE = '35000000000000000000000000000000000000000000' WHERE COD_VEN = " +
         std::to_string(venda)});
    g.Filtrar();
    caixas.clear();
    g.Consultar();
    EXPECT_NE(Caixas().find(pastas.Eventos + "35000000000000000000000000000000000000000000-sit.xml"),
              std::string::npos)
        << Caixas();
}

// A cancellation the authority holds that the point of sale did not make (another
// station's, the tax portal's) is found by the manager's consultation and then
// counts as the manager's own: the items' stock back, the sale out of the day's X
// and Z, once however often it is consulted.
class CanceladaForaDoCaixa : public Cancelamento {
protected:
    void SetUp() override {
        Cancelamento::SetUp();
        if (IsSkipped()) return;
        impressora.Liga(ecfComponente, pasta.Path());
        dm.sessao.ModeloECF = 1;
        // The items' rate programmed as on the demo's printer.
        ecfComponente.ProgramaAliquota(18, 'T');
        Sql({"UPDATE INDICE_ECF SET INDICE_ECF = '18T'"});
    }
    void TearDown() override {
        if (ecfComponente.Ativo()) ecfComponente.Desativar();
        Cancelamento::TearDown();
    }
    // A sale paid in cash, through the printer and authorised.
    int VendaNaImpressora(const char* codigo) {
        Venda() = EstadoVenda{};
        Abre();
        tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        v.PagamentosEfetuados.push_back({1, 0, 0, v.TotalVenda, "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", Currency(), v.TotalVenda);
        EXPECT_EQ(ecf.SubtotalizaCupomECF(Currency()), 0);
        EXPECT_EQ(ecf.EfetuaFormaPagamentoECF(0, 0, v.TotalVenda, "01", "DINHEIRO"), 0);
        EXPECT_EQ(fiscal->FechaCupomFiscal(1, "", "", "", 0, 0, 0, 0, 0, 0, 0), 0) << Avisos();
        return v.CodVenda;
    }
    // The authority cancels the document on a request of another program (the component
    // alone sends it): nothing of the point of sale's is written.
    void CancelaNoFisco(const std::string& xml) {
        nfce.NotasFiscais.Clear();
        nfce.NotasFiscais.LoadFromFile(xml);
        nfce.EventoNFe.Evento.Clear();
        auto& ev = nfce.EventoNFe.Evento.New().InfEvento;
        ev.dhEvento = AgoraNoEstado(nfce, nfce.NotasFiscais[0].NFe.Ide.cUF);
        ev.tpEvento = fiscal::dfe::teCancelamento;
        ev.detEvento.xJust = "CANCELADA NO PORTAL DO FISCO";
        nfce.EnviarEvento(1);
        nfce.EventoNFe.Evento.Clear();
    }
    // The amount at the right of the X's line that begins so.
    std::string NaLeituraX(const std::string& inicio) {
        for (const std::string& l : ecf.DocumentoLeituraX())
            if (l.rfind(inicio, 0) == 0) return platform::util::Trim(l.substr(inicio.size()));
        return "(sem " + inicio + ")";
    }
    std::string VendidoNoDia() {
        return platform::sys::FormatCurr(",0.00", Currency::FromString(Um(
                   "SELECT COALESCE(SUM(TOTAL_VEN), 0) FROM VENDAS WHERE COALESCE(CANCELADA_VEN, 0) = 0")));
    }
    testing::ImpressoraVirtualCom<devices::ecf::TOrviECFVirtualClass> impressora;
};

TEST_F(CanceladaForaDoCaixa, AConsultaTiraAVendaDoDiaComoOCancelamentoDoGerenciador) {
    Contabil("0", "N");
    Sql({"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2701",
         "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 10) "
         "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
    const auto estoque = [this] {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    };
    const int arroz = VendaNaImpressora("7896006711117");
    VendaNaImpressora("7896065880014");
    ASSERT_EQ(estoque(), "9");
    ASSERT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 2u);
    ASSERT_EQ(g.Lista[0].COD_VEN, arroz);
    const std::string chave = V("CHAVE_NFCE", arroz);
    CancelaNoFisco(g.XmlAutorizada(g.Lista[0]));
    ASSERT_TRUE(sim->Cancelada(chave));
    ASSERT_EQ(V("COALESCE(CANCELADA_VEN, 0)", arroz), "0");

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "the consultation that finds it" : "consulted again");
        g.Filtrar();
        g.Atual = 0;
        caixas.clear();
        g.Consultar();
        EXPECT_NE(Caixas().find("Gerenciador NFCe: 101: "), std::string::npos) << Caixas();
        EXPECT_EQ(V("CANCELADA_VEN || NFCE_CANCELADA", arroz), "1S");
        EXPECT_NE(V("DATACANCELAMENTO", arroz), "");
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(arroz) +
                      " AND VENDA_CANCELADA = 1"),
                  "1");
        EXPECT_EQ(estoque(), "10");
        // The X agrees with the sales the summary adds, the rice among the cancellations.
        EXPECT_EQ(NaLeituraX("Cancelamentos:"), "27,90");
        EXPECT_EQ(NaLeituraX("Venda Líquida:"), VendidoNoDia());
    }
    EXPECT_EQ(VendidoNoDia(), "2,00");
}

// The till's NFC-e refused by the authority: the payments are on the printer, the coupon
// stays open. Sent again from the manager once the cause is mended, it is authorised
// there and ends as at the till: its DANFCe printed and its coupon closed, so the X and
// the next sale count it as sold.
class AutorizadaNoGerenciador : public CanceladaForaDoCaixa {
protected:
    // A cash sale paid on the printer whose NFC-e the authority refuses at the closing:
    // recorded with its payment, its coupon left in payment. Its code, 0 on a failure.
    int VendaRecusada() {
        nfce.Configuracoes().Geral().VersaoQRCode = fiscal::nfe::veqr200;
        sim->SetCSC("1", "OUTROCSC0000000000");  // the QR code's hash refused (464)
        Venda() = EstadoVenda{};
        Abre();
        tela->EntraCodigo("7896006711117");
        EstadoVenda& v = Venda();
        const int venda = v.CodVenda;
        v.PagamentosEfetuados.push_back({1, 0, 0, v.TotalVenda, "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(venda, "", "", Currency(), v.TotalVenda);
        Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) SELECT COD_VEN, 1, TOTAL_VEN FROM "
             "VENDAS WHERE COD_VEN = " + std::to_string(venda)});
        EXPECT_EQ(ecf.SubtotalizaCupomECF(Currency()), 0);
        EXPECT_EQ(ecf.EfetuaFormaPagamentoECF(0, 0, v.TotalVenda, "01", "DINHEIRO"), 0);
        EXPECT_NE(fiscal->FechaCupomFiscal(1, "", "", "", 0, 0, 0, 0, 0, 0, 0), 0) << Avisos();
        EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estPagamento);
        return HasFailure() ? 0 : venda;
    }
};

TEST_F(AutorizadaNoGerenciador, ValidarEEnviarImprimeEFechaOCupom) {
    int danfces = 0;
    fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal&) { ++danfces; };
    const int venda = VendaRecusada();
    ASSERT_GT(venda, 0);
    ASSERT_EQ(V("COALESCE(TRIM(NFCE_PROTOCOLO), '')", venda), "");
    EXPECT_EQ(danfces, 0);

    sim->SetCSC("1", "CSCTESTE0123456789");
    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    g.Atual = 0;
    g.Reenviar();
    std::string status;
    for (const auto& st : g.Status) status += std::to_string(st.STATUS) + " " + st.XMOTIVO + "\n";
    ASSERT_NE(V("COALESCE(TRIM(NFCE_PROTOCOLO), '')", venda), "") << Caixas() << status << fiscal->UltimoErroNFCe;
    EXPECT_EQ(danfces, 1);
    EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre);
    EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    EXPECT_EQ(NaLeituraX("Venda Líquida:"), VendidoNoDia());
    EXPECT_EQ(VendidoNoDia(), "27,90");

    // The next sale finds no coupon to cancel.
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896065880014");
    EXPECT_GT(Venda().CodVenda, venda);
    EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    // Sent again, an authorised row prints nothing more.
    g.Filtrar();
    g.Atual = 0;
    g.Reenviar();
    EXPECT_EQ(danfces, 1);
}

// The refused NFC-e's coupon still open when the next sale starts (the till restarted
// before the manager sent it): the coupon is closed as the recorded sale, so the X
// counts it as sold; a coupon whose sale holds no closing is cancelled as before.
TEST_F(AutorizadaNoGerenciador, ProximaVendaFechaOCupomDaVendaFechada) {
    const int recusada = VendaRecusada();
    ASSERT_GT(recusada, 0);

    // The till starts again: the screen's state is gone, the printer's coupon is not.
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896065880014");
    const int seguinte = Venda().CodVenda;
    ASSERT_GT(seguinte, recusada);
    EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    EXPECT_EQ(V("COALESCE(CANCELADA_VEN, 0)", recusada), "0");

    // This one is paid on the printer but its closing never recorded: at the next
    // start its coupon is cancelled, as a coupon of no closed sale.
    EstadoVenda& w = Venda();
    fiscal->AtualizaTotalVenda(seguinte, "", "", Currency(), w.TotalVenda);
    const std::string total = platform::sys::FormatCurr(",0.00", w.TotalVenda);
    ASSERT_EQ(ecf.SubtotalizaCupomECF(Currency()), 0);
    ASSERT_EQ(ecf.EfetuaFormaPagamentoECF(0, 0, w.TotalVenda, "01", "DINHEIRO"), 0);
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896006711117");
    EXPECT_GT(Venda().CodVenda, seguinte);
    EXPECT_EQ(NaLeituraX("Cancelamentos:"), total);
    // Sold: the closed sale and the items of the coupon now open.
    const std::string vendido = platform::sys::FormatCurr(
        ",0.00", Currency::FromString(Um("SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(recusada))) +
                     Venda().TotalVenda);
    EXPECT_EQ(vendido, "55,80");
    EXPECT_EQ(NaLeituraX("Venda Líquida:"), vendido);

    // Authorised later from the manager, the sale closes nothing more on the printer.
    sim->SetCSC("1", "CSCTESTE0123456789");
    auto g = Gerenciador();
    g.Filtrar();
    for (std::size_t i = 0; i < g.Lista.size(); ++i)
        if (g.Lista[i].COD_VEN == recusada) g.Atual = static_cast<int>(i);
    g.Reenviar();
    EXPECT_NE(V("COALESCE(TRIM(NFCE_PROTOCOLO), '')", recusada), "");
    EXPECT_EQ(NaLeituraX("Cancelamentos:"), total);
    EXPECT_EQ(NaLeituraX("Venda Líquida:"), vendido);
}

}  // namespace
}  // namespace pos

namespace pos {
namespace {
// "Validar e Enviar" on a number meant for voiding (before and after the
// authority voided it) sends nothing and leaves the row as it was.
TEST_F(Cancelamento, ValidarEEnviarRecusaONumeroDeInutilizacao) {
    auto g = Gerenciador();
    ASSERT_EQ(g.GeraVendasInutilizacao(1, 43, 43), 1);
    const int venda = std::stoi(Um("SELECT COD_VEN FROM VENDAS WHERE NFCE_NUM = 43 AND NFCE_SERIE = 1"));
    const auto linha = [&] {
        return V("COALESCE(CAST(INUTILIZADA AS VARCHAR(5)), 'null') || '|' || TRIM(CHAVE_NFCE) || '|' || "
                 "COALESCE(NFCE_PROTOCOLO, '') || '|' || COALESCE(XMOTIVONFCE, '') || '|' || COALESCE(OFFLINE, '')",
                 venda);
    };
    for (const bool inutilizada : {false, true}) {
        SCOPED_TRACE(inutilizada ? "voided" : "placeholder pending");
        if (inutilizada) {
            g.Nota = "43";
            g.Filtrar();
            ASSERT_TRUE(g.Inutilizar()) << Caixas();
        }
        g.Nota = "43";
        g.Filtrar();
        ASSERT_EQ(g.Lista.size(), 1u);
        const std::string antes = linha();
        const std::size_t pedidos = sim->Requisicoes().size();
        caixas.clear();
        g.Reenviar();
        EXPECT_EQ(Caixas(), "Gerenciamento de NFCe: NFCe Inutilizada\n");
        EXPECT_EQ(linha(), antes);
        EXPECT_EQ(sim->Requisicoes().size(), pedidos);
        EXPECT_TRUE(g.Status.empty()) << (g.Status.empty() ? "" : std::to_string(g.Status[0].STATUS) + " " + g.Status[0].XMOTIVO) << Avisos();
    }
}
}  // namespace
}  // namespace pos
