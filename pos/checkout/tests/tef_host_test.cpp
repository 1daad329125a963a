// The checkout as the card-payment component's host: the printer answers,
// the second card of two, the test-network marker, and a sale paid by card
// against the scripted payment program.
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tef_host.h"
#include "pos/checkout/tests/grade.h"
#include "pos/sale/tests/venda_fixture.h"

#include <devices/tef/clients/clisitef.h>
#include <devices/tef/clients/paygoweb.h>
#include <devices/tef/clients/vespague.h>
#include <devices/tef/testing/simuladortef.h>
#include <devices/tef/testing/vespaguepeer.h>
#include <devices/tef/tests/tef_teste.h>

#include <gtest/gtest.h>

#include <platform/sys/ini.h>

namespace pos::checkout {
namespace {

namespace tef = devices::tef;
namespace sys = platform::sys;
using devices::ecf::TOrviECFEstado;

TEST(TEFHost, LetrasDoEstadoDaImpressora) {
    const std::pair<TOrviECFEstado, const char*> casos[] = {
        {TOrviECFEstado::estLivre, "L"},    {TOrviECFEstado::estVenda, "V"},     {TOrviECFEstado::estPagamento, "P"},
        {TOrviECFEstado::estRelatorio, "R"}, {TOrviECFEstado::estNaoFiscal, "N"}, {TOrviECFEstado::estBloqueada, "O"},
        {TOrviECFEstado::estRequerZ, "O"},  {TOrviECFEstado::estDesconhecido, "O"},
    };
    for (const auto& [estado, letra] : casos) EXPECT_EQ(LetraEstadoECF(estado), letra);
}

TEST(TEFHost, SubTotalInformadoAoTEF) {
    auto C = [](const char* s) { return Currency::FromString(s); };
    struct Caso {
        const char *troco, *subtotal, *pagoECF;
        bool emPagamento;
        const char* esperado;
    };
    const Caso casos[] = {
        {"0", "0", "0", false, "12,5"},       // 20 - 2 - 5,5
        {"5", "0", "0", false, "17,5"},       // + the change on the card
        {"0", "18", "3", true, "15"},         // the printer's subtotal less its total paid
        {"5", "18", "3", true, "20"},
    };
    // The change of the cash tendered is no part of what the card covers.
    TSubTotalTEF d;
    d.TotalVenda = C("57,8");
    d.TotalPagoVenda = C("50");
    d.TrocoDinheiro = C("2,2");
    EXPECT_EQ(SubTotalTEF(d).ToString(','), "10");
    for (const Caso& k : casos) {
        TSubTotalTEF s;
        s.TotalVenda = C("20");
        s.DescontoVenda = C("2");
        s.TotalPagoVenda = C("5,5");
        s.TrocoCartao = C(k.troco);
        s.EmPagamento = k.emPagamento;
        s.SubtotalECF = C(k.subtotal);
        s.TotalPagoECF = C(k.pagoECF);
        EXPECT_EQ(SubTotalTEF(s).ToString(','), k.esperado);
    }
}

class TEFNoFechamento : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        setenv("MV_DATA", raiz.Path().c_str(), 1);
        GravaDadosDemoFechamento(tdb.Db());
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 2"});
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        dm.sessao.TefCaixa = true;
        fv = std::make_unique<TFechaVenda>(dm, ecf, *fiscal);
        fv->LimpaNovaVenda = [this](const std::string& n) { tela->LimpaNovaVenda(n); };
        fv->CancelaTudo = [this] { cancelamentos++; };
        host = std::make_unique<TTEFHost>(dm, ecf, *fv, componente);
        host->Caixa = [this](const std::string& t, bool simNao) {
            caixas.push_back(t);
            return simNao ? tef::mrNo : tef::mrOK;
        };
        host->Liga();
        relogio.Ligar(componente);
        componente.SetPathBackup("C:\\PAF_ECF\\TEFBck");
        componente.SetEsperaSTS(60);
        std::filesystem::create_directories(sys::MapWindowsPath("C:\\PAF_ECF"));
        fv->TEF = &componente;
    }
    void TearDown() override {
        unsetenv("MV_DATA");
        VendaTeste::TearDown();
    }
    std::size_t Linha(const std::string& descricao) { return testing::LinhaDaGrade(*fv, descricao); }
    std::unique_ptr<tef::teste::TPeerArquivos> Peer(tef::teste::TPeerArquivos::Script script) {
        auto& c = componente.TEFDial();
        auto peer = std::make_unique<tef::teste::TPeerArquivos>(sys::MapWindowsPath(c.ArqReq()),
                                                                 sys::MapWindowsPath(c.ArqSTS()),
                                                                 sys::MapWindowsPath(c.ArqResp()), std::move(script));
        relogio.pedidoPendente = peer->PedidoPendente();
        return peer;
    }

    platform::sys::TempFolder raiz{"pos-tef"};
    tef::teste::TRelogioTeste relogio;
    tef::TOrviTEFD componente;
    std::unique_ptr<TFechaVenda> fv;
    std::unique_ptr<TTEFHost> host;
    std::vector<std::string> caixas;
    int cancelamentos = 0;
};

TEST_F(TEFNoFechamento, SegundoCartaoLevaOPrimeiroNoIndiceDele) {
    EstadoVenda& v = Venda();
    fv->TEFPendente = true;
    fv->IndiceCartao1 = "11";
    fv->CodFormaCartao1 = 11;
    v.PagamentosEfetuados = {{1, 0, 0, C("30"), "11", "", "S", 11, "", ""}, {2, 0, 0, C("5"), "01", "DINHEIRO", "N", 1, "", ""}};
    int r = -1;
    host->ComandaECFPagamento("12", 22.8, r);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(v.PagamentosEfetuados.size(), 2u);
    EXPECT_EQ(v.PagamentosEfetuados[0].INDICE, "01");
    EXPECT_EQ(v.PagamentosEfetuados[1].INDICE, "12");
    EXPECT_EQ(v.PagamentosEfetuados[1].VALOR, C("52,8"));
    EXPECT_EQ(v.PagamentosEfetuados[1].SAIUECF, "S");
    // Without a first-card row nothing is added.
    fv->IndiceCartao1 = "13";
    host->ComandaECFPagamento("14", 10, r);
    EXPECT_EQ(v.PagamentosEfetuados.back().VALOR, C("10"));

    std::string letra;
    host->InfoECF(tef::ineEstadoECF, letra);
    EXPECT_EQ(letra, "P");
    host->InfoECF(tef::ineTotalAPagar, letra);
    EXPECT_EQ(letra, "0");
    r = -1;
    host->ComandaECF(tef::opeImprimePagamentos, componente.Resp(), r);
    EXPECT_EQ(r, 1);
}

// A register whose store code names a SiTef store gives the SiTef client its store,
// server and terminal; a register of another client leaves them as they were.
TEST_F(TEFNoFechamento, LojaServidorETerminalDoSiTefDoCaixa) {
    const struct {
        const char* loja;
        const char* esperado;
    } casos[] = {{"00000123", "00000123/10.0.0.5/SE000001"}, {"6", "//"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.loja);
        Sql({std::string("UPDATE CAIXA SET ID_LOJA_TEF = '") + c.loja +
             "', IP_SERVIDOR_TEF = '10.0.0.5', ID_TERMINAL_TEF = 'SE000001' WHERE COD_CAI = 1 AND COD_EMP = 1"});
        ASSERT_TRUE(dm.BuscaDadosECF());
        tef::TOrviTEFD outro;
        TTEFHost h(dm, ecf, *fv, outro);
        h.Liga();
        const auto& st = outro.TEFCliSiTef();
        EXPECT_EQ(st.CodigoLoja + "/" + st.EnderecoIP + "/" + st.NumeroTerminal, c.esperado);
    }
}

TEST_F(TEFNoFechamento, MarcaDeTesteSoNosPedidosDeCartao) {
    sys::TIniFile(pasta.File("PafEcf.ini")).WriteString("ConfiguracaoLocal", "REDECARDTESTE", " S ");
    for (const char* header : {"CRT", "CHQ", "ADM"}) {
        tef::TOrviTEFDReq req;
        req.SetHeader(header);
        host->AntesFinalizarRequisicao(req);
        const std::string marca = req.Conteudo().LeInformacao(777, 777).AsString();
        EXPECT_EQ(marca, std::string(header) == "CRT" ? "TESTE REDECARD" : "") << header;
    }
}

// The box after a confirmation or undo: field 011 (the transaction's kind)
// only when the program filled it.
// The confirmation box always ends with the field 011 line, empty when the program sent none.
TEST_F(TEFNoFechamento, CaixaDaTransacaoComOCampo11) {
    const struct {
        const char* campo11;
        const char* esperado;
    } casos[] = {
        {nullptr, "Confirmado: CRT ID: 7\nRede: DEMO NSU: 123456 Valor: 57,80\nCampo 11: "},
        {"  ", "Confirmado: CRT ID: 7\nRede: DEMO NSU: 123456 Valor: 57,80\nCampo 11:   "},
        {"10", "Confirmado: CRT ID: 7\nRede: DEMO NSU: 123456 Valor: 57,80\nCampo 11: 10"},
    };
    for (const auto& c : casos) {
        tef::TOrviTEFDRespostasPendentes lista;
        auto r = std::make_unique<tef::TOrviTEFDRespTXT>();
        r->Conteudo.GravaInformacao(0, 0, "CRT");
        r->Conteudo.GravaInformacao(1, 0, "7");
        r->Conteudo.GravaInformacao(10, 0, "DEMO");
        r->Conteudo.GravaInformacao(12, 0, "123456");
        r->Conteudo.GravaInformacao(3, 0, "5780");
        if (c.campo11) r->Conteudo.GravaInformacao(11, 0, c.campo11);
        r->ConteudoToProperty();
        lista.Add(std::move(r));
        caixas.clear();
        host->DepoisConfirmarTransacoes(lista);
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0], c.esperado);
    }
}

TEST_F(TEFNoFechamento, VendaPagaNoCartaoPeloGerenciador) {
    auto peer = Peer([](const std::string& h, const tef::TOrviTEFArquivo&) {
        if (h != "CRT") return tef::teste::TAcaoPeer();
        auto a = tef::teste::Aprovar("777");
        a.campos.push_back("040-000 = MASTERCARD");
        return a;
    });
    componente.Inicializar(tef::gpTefDial);
    const int venda = Venda().CodVenda;
    fv->Cria();
    fv->Mostra();
    fv->ZeraFormas();
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF"), C("57,8")));
    EXPECT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    const auto h = peer->Headers();
    EXPECT_NE(std::find(h.begin(), h.end(), "CRT"), h.end());
    EXPECT_EQ(Um("SELECT COD_FORMA || '/' || VALOR || '/' || TEF_BANDEIRA || '/' || TEF_AUT FROM "
                 "VENDAS_FORMAS_PAGAMENTO WHERE COD_FORMA = 11 AND COD_VENDA = " + std::to_string(venda)),
              "11/57.8000/02/654321");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_TRUE(componente.RespostasPendentes().Vazia());
    EXPECT_EQ(cancelamentos, 0);
}

// Part cash with change, part card through the card-payment host simulator:
// the card is charged its part only and the sale's rows keep both. Change
// with a card in the rows is for an identified customer.
TEST_F(TEFNoFechamento, DinheiroComTrocoECartaoPeloSimulador) {
    tef::testing::TSimuladorTEF simulador(tef::testing::ArquivosDoCliente(tef::gpTefDial));
    const std::string req = sys::MapWindowsPath(componente.TEFDial().ArqReq());
    relogio.pedidoPendente = [req] { return std::filesystem::exists(req); };
    componente.Inicializar(tef::gpTefDial);
    const int venda = Venda().CodVenda;
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (2, 'F', 'MARIA', "
         "'111.444.777-35') MATCHING (COD_CLI)"});
    Venda().CodCliente = 2;
    fv->Cria();
    fv->Mostra();
    // The cash proposal gives way to the card's part, then the cash handed over.
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF"), C("10")));
    EXPECT_EQ(fv->Grade[Linha("DINHEIRO")].VALOR, C("0"));
    EXPECT_EQ(fv->FaltaExibida(), C("47,8"));
    ASSERT_TRUE(fv->DefineValor(Linha("DINHEIRO"), C("50")));
    EXPECT_EQ(fv->Troco, C("2,2"));
    EXPECT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();

    std::string crt, cnf;
    for (const auto& t : simulador.Transacoes()) {
        if (t.Header == "CRT") crt = sys::FormatFloat("0.00", t.Valor) + (t.Aprovada ? " aprovada " : " negada ") + t.NSU;
        if (t.Header == "CNF") cnf = t.NSU;
    }
    ASSERT_EQ(crt.substr(0, 14), "10,00 aprovada");
    EXPECT_EQ(cnf, crt.substr(15));  // confirmed once the coupon closed
    const std::string aut = simulador.Transacoes().empty() ? "" : [&] {
        for (const auto& t : simulador.Transacoes())
            if (t.Header == "CRT") return t.Autorizacao;
        return std::string();
    }();
    EXPECT_EQ(Um("SELECT LIST(COD_FORMA || '/' || VALOR || '/' || COALESCE(TEF_BANDEIRA, '-') || '/' || "
                 "COALESCE(TEF_AUT, '-'), ';') FROM (SELECT * FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " +
                 std::to_string(venda) + " ORDER BY COD_FORMA)"),
              "1/50.0000//;11/10.0000/01/" + aut + ";20/2.2000/-/-");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_TRUE(componente.RespostasPendentes().Vazia());
}

// The card client did not start: a card row stops the confirmation before
// anything is recorded.
TEST_F(TEFNoFechamento, SemOClienteDeCartaoNadaERegistrado) {
    fv->TEF = nullptr;
    fv->Cria();
    fv->Mostra();
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF"), C("10")));
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF DEBITO"), C("10")));
    ASSERT_TRUE(fv->DefineValor(Linha("DINHEIRO"), C("37,8")));
    EXPECT_EQ(fv->BtnOkClick(), TFimConfirmacao::Grade);
    EXPECT_EQ(avisos.back(), "O Gerenciador Padrão não foi inicializado");
    EXPECT_TRUE(Venda().PagamentosEfetuados.empty());
    EXPECT_EQ(Venda().TotalPagoVenda, C("0"));
    EXPECT_TRUE(fv->OkHabilitado);
}

TEST_F(TEFNoFechamento, DoisCartoesPagosNoIndiceDoSegundo) {
    auto peer = Peer([](const std::string& h, const tef::TOrviTEFArquivo&) {
        return h == "CRT" ? tef::teste::Aprovar() : tef::teste::TAcaoPeer();
    });
    componente.Inicializar(tef::gpTefDial);
    const int venda = Venda().CodVenda;
    fv->Cria();
    fv->Mostra();
    fv->ZeraFormas();
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF"), C("30")));
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO TEF DEBITO"), C("27,8")));
    EXPECT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    const auto h = peer->Headers();
    EXPECT_EQ(std::count(h.begin(), h.end(), "CRT"), 2);
    // The first card's payment went with the second, under the second's index.
    EXPECT_EQ(Um("SELECT LIST(COD_FORMA || '/' || VALOR, ';') FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " +
                 std::to_string(venda)),
              "11/57.8000;20/0.0000");
    EXPECT_FALSE(fv->TEFPendente);
}

}  // namespace
// The payment programs' menu and field requests: the title default, the edit
// each client asks for, and a cancel that keeps what the component had.
// The PayGo Web library's menus and fields reach the same windows; a window
// closed without OK cancels, and the library's own checks follow an answer.
TEST_F(TEFNoFechamento, MenuECampoDaBibliotecaPayGoWeb) {
    auto& pg = componente.TEFPayGoWeb().PGWebAPI();
    ASSERT_TRUE(pg.OnExibeMenu && pg.OnObtemCampo && pg.OnExibeMensagem && pg.OnAguardaPinPad);
    bool aceita = false;
    host->Menu = [&](const std::string&, const std::vector<std::string>&, const std::vector<std::string>&, int& i) {
        i = 2;
        return aceita;
    };
    std::vector<TCampoTEF> campos;
    host->Campo = [&](const std::string&, TCampoTEF c, std::string& r, int) {
        campos.push_back(c);
        r = "4321";
        return aceita;
    };
    int item = 0;
    bool cancelado = false, validado = true;
    pg.OnExibeMenu("", {"A", "B", "C"}, item, cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(item, 0);
    tef::TOrviTEFPGWebAPIDefinicaoCampo d;
    d.TiposEntradaPermitidos = tef::pgw::PWTYP_Numerico;
    std::string r = "x";
    pg.OnObtemCampo(d, r, validado, cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(r, "x");
    aceita = true;
    pg.OnExibeMenu("", {"A", "B", "C"}, item, cancelado);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(item, 2);
    d.TiposEntradaPermitidos = tef::pgw::PWTYP_AlfaNume;
    pg.OnObtemCampo(d, r, validado, cancelado);
    EXPECT_FALSE(cancelado);
    EXPECT_FALSE(validado);
    EXPECT_EQ(r, "4321");
    EXPECT_EQ(campos, (std::vector<TCampoTEF>{TCampoTEF::Numero, TCampoTEF::Texto}));
    // The checkout's "Cancelar" stops a pin-pad wait.
    bool cancelar = false;
    host->fCancelado = true;
    pg.OnAguardaPinPad(tef::ppGetPIN, cancelar);
    EXPECT_TRUE(cancelar);
}

// A field the PayGo Web library asks hidden (a manager's or technician's
// password) reaches the field window as a hidden entry whatever its input
// kinds; the others by their kinds; each with the library's maximum length.
TEST_F(TEFNoFechamento, CampoOcultoDaBibliotecaPayGoWebPedidoComoSenha) {
    struct Caso {
        bool ocultar;
        int tipos;
        TCampoTEF esperado;
    };
    const Caso casos[] = {{true, tef::pgw::PWTYP_AlfaNumEsp, TCampoTEF::Senha},
                          {true, tef::pgw::PWTYP_Numerico, TCampoTEF::Senha},
                          {false, tef::pgw::PWTYP_Numerico, TCampoTEF::Numero},
                          {false, tef::pgw::PWTYP_AlfaNumEsp, TCampoTEF::Texto}};
    auto& pg = componente.TEFPayGoWeb().PGWebAPI();
    for (const Caso& k : casos) {
        std::vector<TCampoTEF> campos;
        int tamanho = -1;
        host->Campo = [&](const std::string&, TCampoTEF c, std::string& r, int maximo) {
            campos.push_back(c);
            tamanho = maximo;
            r = "2468";
            return true;
        };
        tef::TOrviTEFPGWebAPIDefinicaoCampo d;
        d.TamanhoMaximo = 8;  // the library leaves it to the window
        d.OcultarDadosDigitados = k.ocultar;
        d.TiposEntradaPermitidos = static_cast<std::uint8_t>(k.tipos);
        std::string r;
        bool validado = false, cancelado = true;
        pg.OnObtemCampo(d, r, validado, cancelado);
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(r, "2468");
        EXPECT_EQ(campos, std::vector<TCampoTEF>{k.esperado}) << k.ocultar << " " << k.tipos;
        EXPECT_EQ(tamanho, 8);
    }
}

// The V&SPague program's address: localhost:60906 unless the station's PafEcf.ini names another.
TEST_F(TEFNoFechamento, EnderecoDoProgramaVeSPague) {
    auto& vs = componente.TEFVeSPague();
    EXPECT_EQ(vs.EnderecoIP + ":" + vs.Porta, "localhost:60906");
    sys::TIniFile ini(pasta.File("PafEcf.ini"));
    ini.WriteString("ConfiguracaoLocal", "VESPAGUE_PORTA", " 61000 ");
    ConfiguraEnderecoVeSPague(dm.Pasta, componente);
    EXPECT_EQ(vs.EnderecoIP + ":" + vs.Porta, "localhost:61000");
    ini.WriteString("ConfiguracaoLocal", "VESPAGUE_ENDERECO", "10.0.0.7");
    ConfiguraEnderecoVeSPague(dm.Pasta, componente);
    EXPECT_EQ(vs.EnderecoIP + ":" + vs.Porta, "10.0.0.7:61000");
    // The overall limit on a silent program: 300 s unless the station sets it.
    EXPECT_EQ(vs.EsperaMaxima, 300);
    ini.WriteString("ConfiguracaoLocal", "VESPAGUE_ESPERA_MAXIMA", "45");
    ConfiguraEnderecoVeSPague(dm.Pasta, componente);
    EXPECT_EQ(vs.EsperaMaxima, 45);
}

TEST_F(TEFNoFechamento, MenuECampoDosProgramasDePagamento) {
    std::vector<std::string> titulos, memos;
    bool aceita = false;
    host->Menu = [&](const std::string& t, const std::vector<std::string>& op, const std::vector<std::string>& memo,
                     int& item) {
        titulos.push_back(t);
        memos.push_back(memo.empty() ? "" : memo.front());
        EXPECT_EQ(op.size(), 2u);
        item = 1;
        return aceita;
    };
    std::vector<TCampoTEF> campos;
    host->Campo = [&](const std::string&, TCampoTEF c, std::string& r, int) {
        campos.push_back(c);
        r = "123";
        return aceita;
    };
    const std::vector<std::string> opcoes{"1:Credito", "2:Debito"};
    int item = 7;
    bool voltar = false, digitado = true;
    host->CliSiTefExibeMenu("  ", opcoes, item, voltar);
    EXPECT_EQ(item, 7);
    std::string resposta = "antes";
    host->VeSPagueObtemCampo("Valor", "MM/yy", 0, resposta, digitado);
    EXPECT_FALSE(digitado);
    EXPECT_EQ(resposta, "antes");
    aceita = true;
    host->VeSPagueExibeMenu("Cartao", opcoes, {"LINHA"}, item);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Escolha uma opção", "Cartao"}));
    EXPECT_EQ(memos, (std::vector<std::string>{"1:Credito", "LINHA"}));
    for (int tipo : {0, 5}) host->CliSiTefObtemCampo("Campo", 1, 10, tipo, 0, resposta, digitado, voltar);
    for (const char* m : {" .## ", "X"}) host->VeSPagueObtemCampo("Campo", m, 0, resposta, digitado);
    EXPECT_TRUE(digitado);
    EXPECT_EQ(resposta, "123");
    EXPECT_EQ(campos, (std::vector<TCampoTEF>{TCampoTEF::MesAno, TCampoTEF::Numero, TCampoTEF::Texto,
                                               TCampoTEF::Numero, TCampoTEF::Texto}));
    EXPECT_EQ(VerificaMesAno("12/30"), "");
    EXPECT_EQ(VerificaMesAno("13/30"), "Data Inválida! ");
    EXPECT_EQ(VerificaMesAno("00/30"), "Data Inválida! ");
    EXPECT_NE(VerificaMesAno("ab/30"), "");
}

// The waits: a file-exchange program's wait counts in the waiting window and
// puts its file and count under the texts of a message window that is
// showing (none under a closed one); a library program's customer wait
// ("23") shows the checkout's "Cancelar", whose click interrupts the next
// wait; the response state and cancelled transactions hide it. The
// component's keyboard lock reaches the data module (no low-paper notice).
TEST_F(TEFNoFechamento, EsperasEBotaoCancelar) {
    using V = std::vector<std::string>;
    V mensagens, esperas;
    std::vector<bool> botao;
    host->Mensagens = [&](const std::string& o, const std::string& c, const std::string& s) {
        mensagens.push_back(o + "|" + c + "|" + s);
    };
    host->Aguardando = [&](const std::string& t) { esperas.push_back(t); };
    host->MostraCancelar = [&](bool v) { botao.push_back(v); };
    bool interromper = false;
    int r = 0;
    host->AguardaResp("intpos.sts", 5, interromper);
    host->ExibeMsg(tef::opmExibirMsgOperador, "AGUARDE A SENHA", r);
    host->ExibeMsg(tef::opmExibirMsgCliente, "DIGITE A SENHA", r);
    host->AguardaResp("intpos.sts", 4, interromper);
    host->AguardaResp("intpos.sts", -1, interromper);
    host->ExibeMsg(tef::opmRemoverMsgCliente, "", r);
    host->AguardaResp("intpos.sts", 3, interromper);
    EXPECT_EQ(esperas, (V{"Aguardando TEF 5", "Aguardando TEF 4", "", "Aguardando TEF 3"}));
    // Each message call starts from empty texts: the customer's replaces the operator's.
    EXPECT_EQ(mensagens, (V{"AGUARDE A SENHA||", "|DIGITE A SENHA|", "|DIGITE A SENHA|Aguardando: intpos.sts 4",
                            "|DIGITE A SENHA|Aguardando: intpos.sts -1", "||"}));
    EXPECT_FALSE(interromper);

    componente.SetGPAtual(tef::gpVeSPague);
    mensagens.clear();
    host->AguardaResp("23", 0, interromper);
    host->AguardaResp("23", 1, interromper);  // shown once
    EXPECT_EQ(botao, std::vector<bool>{true});
    EXPECT_TRUE(mensagens.empty());  // no message window to write under
    host->fCancelado = true;  // the click of "Cancelar"
    host->AguardaResp("23", 2, interromper);
    EXPECT_TRUE(interromper);
    EXPECT_FALSE(host->fCancelado);
    tef::TOrviTEFDRespostasPendentes nenhuma;
    host->DepoisCancelarTransacoes(nenhuma);
    componente.OnMudaEstadoResp(tef::respAguardandoResposta);
    componente.OnMudaEstadoResp(tef::respConcluida);
    EXPECT_EQ(botao, (std::vector<bool>{true, false, true, false}));

    componente.BloquearMouseTeclado(true);
    EXPECT_TRUE(dm.TecladoBloqueado);
    componente.BloquearMouseTeclado(false);
    EXPECT_FALSE(dm.TecladoBloqueado);
}

// The identification the payment programs receive: the station's settings,
// each missing one from the PAF identification; the version is always "1.0".
TEST_F(TEFNoFechamento, IdentificacaoDoComponentePelaConfiguracao) {
    const struct {
        const char *aplicacao, *softwareHouse, *razao;
        const char* esperado;
    } casos[] = {
        {nullptr, nullptr, nullptr, "MVNFCe/1.0/DEMONSTRACAO/DEMONSTRACAO"},
        {" LOJA PDV ", "  ", "VARNESK LTDA", "LOJA PDV/1.0/DEMONSTRACAO/VARNESK LTDA"},
        {"PDV", "VARNESK", nullptr, "PDV/1.0/VARNESK/DEMONSTRACAO"},
    };
    for (const auto& c : casos) {
        {
            sys::TIniFile ini(pasta.File("PafEcf.ini"));
            const std::pair<const char*, const char*> chaves[] = {
                {"TEF_APLICACAO", c.aplicacao}, {"TEF_SOFTWAREHOUSE", c.softwareHouse}, {"TEF_RAZAOSOCIAL", c.razao}};
            for (const auto& [chave, valor] : chaves) {
                if (valor) ini.WriteString("ConfiguracaoLocal", chave, valor);
                else ini.DeleteKey("ConfiguracaoLocal", chave);
            }
        }
        tef::TOrviTEFD t;
        ConfiguraIdentificacaoTEF(pasta.Path(), "MVNFCe", "DEMONSTRACAO", t);
        const auto& id = t.Identificacao;
        EXPECT_EQ(id.NomeAplicacao() + "/" + id.VersaoAplicacao() + "/" + id.SoftwareHouse() + "/" + id.RazaoSocial(),
                  c.esperado);
    }
}

// A silent V&SPague program does not hold the checkout: the window's events
// run during the wait, and the operator's Esc there ends it at once (the
// window itself does not get the key); the card is not approved.
TEST_F(TEFNoFechamento, EscInterrompeOProgramaDePagamentoCalado) {
    tef::testing::TPeerVeSPague peer([](tef::TOrviTEFDVeSPagueCmd& p) {
        tef::testing::TPeerVeSPague::TAcao a;
        if (p.Servico() != "executar")
            a.respostas.push_back(tef::testing::FrameVS(
                {{"sequencial", std::to_string(p.Sequencial())}, {"retorno", "1"}, {"servico", p.Servico()}}));
        return a;  // the payment is never answered
    });
    auto& vs = componente.TEFVeSPague();
    vs.Porta = std::to_string(peer.Porta());
    vs.SetTimeOut(100);
    vs.EsperaMaxima = 0;  // only the operator ends it
    int pausas = 0;
    bool esc = false;
    host->Pausa = [&](int) {
        if (++pausas == 3) esc = host->TeclaNaEspera(27);
    };
    componente.Inicializar(tef::gpVeSPague);
    EXPECT_FALSE(host->TeclaNaEspera(27));  // outside a wait Esc is the window's
    EXPECT_FALSE(fv->EfetuaTEFCartao("03", "1", Venda().TotalVenda));
    EXPECT_TRUE(esc);
    ASSERT_FALSE(caixas.empty());
    EXPECT_EQ(caixas.back(), "Transação TEF interrompida pelo operador.\r\nTransação TEF não aprovada.");
    EXPECT_TRUE(componente.RespostasPendentes().Vazia());
}

}  // namespace pos::checkout
