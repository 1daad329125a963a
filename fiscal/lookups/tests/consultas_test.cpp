/*
 * These tests drive the company and person lookups against a loopback HTTP server that plays the
 * public services. A test registers canned answers by path, picks a provider, runs the query, then
 * checks both the fields filled in and the request that the server recorded. The company tests
 * share one fixture, whose server and lookup object are built anew for each test, so answers
 * registered in one test do not reach another. Error cases compare the whole exception text or its
 * start, so a change of wording in the lookups shows up here.
 */
#include <fiscal/lookups/consultacnpj.h>
#include <fiscal/lookups/consultacpf.h>

#include "servidor.h"

#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace fiscal::lookups {
namespace {

using platform::net::testing::SoapRule;
using platform::net::testing::SoapTestServer;
using platform::sys::EncodeDate;

// The check digits 81 are right for this number, so it passes validation. The expected paths carry
// it without punctuation, as 11222333000181.
constexpr const char* kCNPJ = "11.222.333/0001-81";

using testing::Erro;

class Consultas : public ::testing::Test {
 protected:
  // Gives the providers separate path prefixes on the one server, so the path of a recorded
  // request tells which service was called. There are five addresses for four providers because
  // cwsCNPJWS uses two: /comercial when Usuario holds a token and /publica when it is empty.
  void SetUp() override {
    const std::string base = servidor.url("");
    c.URLs = {base + "/brasilapi", base + "/receitaws", base + "/comercial", base + "/publica", base + "/minha"};
  }
  // Registers a canned answer for requests whose path contains caminho. It has to run before the
  // query that needs the answer.
  void Responder(const std::string& caminho, const std::string& corpo, int status = 200) {
    SoapRule r;
    r.pathContains = caminho;
    r.responseBody = corpo;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    servidor.addRule(r);
  }
  // Looks in the latest request alone, so call it right after the query under test, and only once
  // a request has been made: back() on an empty list is undefined. Names are compared exactly,
  // hence the lowercase names in the tests. A header that is absent gives an empty string, the
  // same as one sent empty.
  std::string Cabecalho(const std::string& nome) const {
    const auto pedidos = servidor.requests();
    for (const auto& [n, v] : pedidos.back().headers)
      if (n == nome) return v;
    return {};
  }
  SoapTestServer servidor{testing::HttpSimples()};
  TOrviConsultaCNPJ c;
};

TEST_F(Consultas, NoProviderAndInvalidNumbers) {
  EXPECT_EQ(c.Provedor, cwsNenhum);
  // With no provider chosen a valid number gives false rather than an exception.
  EXPECT_FALSE(c.Consulta(kCNPJ));
  std::string stream = "intocado";
  EXPECT_EQ(Erro([&] { c.Captcha(stream); }), "Utilize comunicação via WebServices.");
  EXPECT_EQ(stream, "intocado");
  // The number ending in 80 differs from kCNPJ in its last check digit. It is refused even under
  // cwsNenhum, which shows that validation comes before the choice of provider.
  for (auto p : {cwsNenhum, cwsBrasilAPI, cwsReceitaWS, cwsCNPJWS, cwsMinhaReceita}) {
    c.Provedor = p;
    EXPECT_THROW(c.Consulta("11.222.333/0001-80"), EOrviConsultaCNPJException);
    EXPECT_THROW(c.Consulta(""), EOrviConsultaCNPJException);
  }
  // Covers all the calls above: neither the missing provider nor a bad number may cost a request.
  EXPECT_TRUE(servidor.requests().empty());
  c.Captcha(stream);  // with a provider: nothing happens
  EXPECT_EQ(stream, "intocado");
}

TEST_F(Consultas, BrasilAPIMapsTheOpenData) {
  // This provider sends several codes as JSON numbers. The postal code arrives as 1310100, its
  // leading zero lost, and has to be padded back to eight digits, 01310100.
  Responder("/brasilapi/api/cnpj/v1/11222333000181",
            R"({"cnpj":"11222333000181","razao_social":"EMPRESA TESTE LTDA","nome_fantasia":"TESTE",)"
            R"("data_inicio_atividade":"2001-02-03","porte":"DEMAIS","codigo_natureza_juridica":2062,)"
            R"("cnae_fiscal":4711301,"cnae_fiscal_descricao":"Comércio varejista",)"
            R"("cnaes_secundarios":[{"codigo":4712100,"descricao":"Minimercados"}],)"
            R"("descricao_identificador_matriz_filial":"MATRIZ","descricao_tipo_de_logradouro":"AVENIDA",)"
            R"("logradouro":"PAULISTA","numero":"1000","complemento":"","cep":1310100,"bairro":"BELA VISTA",)"
            R"("municipio":"SAO PAULO","codigo_municipio_ibge":3550308,"uf":"SP",)"
            R"("descricao_situacao_cadastral":"ATIVA","data_situacao_cadastral":"2005-11-03",)"
            R"("ddd_telefone_1":"1133334444","capital_social":10000.5,"opcao_pelo_simples":true,)"
            R"("data_opcao_pelo_simples":"2007-07-01","opcao_pelo_mei":false,"data_opcao_pelo_mei":null})");
  c.Provedor = cwsBrasilAPI;
  ASSERT_TRUE(c.Consulta(kCNPJ));
  EXPECT_EQ(servidor.requests().back().path, "/brasilapi/api/cnpj/v1/11222333000181");
  EXPECT_EQ(Cabecalho("accept"), "application/json");
  EXPECT_EQ(c.RazaoSocial, "EMPRESA TESTE LTDA");
  EXPECT_EQ(c.CEP, "01310100");
  // The street type and the street name come in separate fields and are joined with a space.
  EXPECT_EQ(c.Endereco, "AVENIDA PAULISTA");
  EXPECT_EQ(c.NaturezaJuridica, "2062");
  EXPECT_EQ(c.CNAE1, "4711301 Comércio varejista");
  EXPECT_EQ(c.CNAE2, (std::vector<std::string>{"4712100 Minimercados"}));
  EXPECT_EQ(c.CodigoIBGE, "3550308");
  // The state code is the first two digits of the municipality code: 3550308 gives 35.
  EXPECT_EQ(c.IBGE_UF(), "35");
  EXPECT_DOUBLE_EQ(c.Abertura, EncodeDate(2001, 2, 3));
  EXPECT_DOUBLE_EQ(c.CapitalSocial, 10000.5);
  EXPECT_TRUE(c.Simples);
  EXPECT_DOUBLE_EQ(c.DataOpcaoSimples, EncodeDate(2007, 7, 1));
  // A JSON null date becomes 0, the value that stands for no date.
  EXPECT_EQ(c.DataOpcaoMei, 0);
  EXPECT_EQ(c.HTTPResultCode(), 200);

  c.Clear();
  EXPECT_EQ(c.RazaoSocial, "");
  EXPECT_TRUE(c.Simples);  // kept by Clear
}

TEST_F(Consultas, ErrorAnswersOfTheProviders) {
  Responder("/brasilapi/api/cnpj/v1/11222333000181", R"({"message":"CNPJ 11222333000181 não encontrado."})", 404);
  c.Provedor = cwsBrasilAPI;
  EXPECT_EQ(Erro([&] { c.Consulta(kCNPJ); }), "Erro:404 - CNPJ 11222333000181 não encontrado.");
  // The body has no message, so the text falls back to the HTTP reason phrase.
  Responder("/minha/11222333000181", "{}", 404);
  c.Provedor = cwsMinhaReceita;
  EXPECT_EQ(Erro([&] { c.Consulta(kCNPJ); }), "Erro:404 - Not Found");

  // This service reports failure inside a 200 answer, so the status field of the body must be
  // checked as well as the HTTP code.
  Responder("/receitaws/v1/cnpj/11222333000181/days/30", R"({"status":"ERROR","message":"CNPJ rejeitado"})");
  c.Provedor = cwsReceitaWS;
  c.Usuario = "T";
  // The day limit becomes the /days/30 suffix of the path, and the token travels as a Bearer
  // authorization.
  c.DefasagemMaximo = 30;
  EXPECT_EQ(Erro([&] { c.Consulta(kCNPJ); }), "Erro:200 - CNPJ rejeitado");
  EXPECT_EQ(servidor.requests().back().path, "/receitaws/v1/cnpj/11222333000181/days/30");
  EXPECT_EQ(servidor.requests().back().authorization, "Bearer T");

  Responder("/comercial/cnpj/11222333000181", R"({"status":429,"titulo":"Muitas requisições","detalhes":"Aguarde"})",
            429);
  c.Provedor = cwsCNPJWS;
  // Two parts are joined with nothing between them: the status and detalhes from the body, then
  // the HTTP code with its reason phrase.
  EXPECT_EQ(Erro([&] { c.Consulta(kCNPJ); }), "Erro: 429 - AguardeCódigo:429 - Too Many Requests");
  EXPECT_EQ(Cabecalho("x_api_token"), "T");
  Responder("/publica/cnpj/11222333000181", R"({"detalhes":"x"})", 299);
  // Without a token the same provider turns to the /publica address. The 299 answer there makes
  // Consulta return false instead of raising.
  c.Usuario.clear();
  EXPECT_FALSE(c.Consulta(kCNPJ));
}

TEST_F(Consultas, ReceitaWSWithoutTokenAndItsDates) {
  // Dates come as day/month/year here, and "0" in data_situacao means no date. The postal code
  // loses its punctuation while the activity code keeps it.
  Responder("/receitaws/v1/cnpj/11222333000181",
            R"({"status":"OK","nome":"EMPRESA TESTE LTDA","cnpj":"11.222.333/0001-81","abertura":"03/02/2001",)"
            R"("atividade_principal":[{"code":"47.11-3-01","text":"Comércio"}],"cep":"01.310-100",)"
            R"("data_situacao":"0","efr":"*****","simples":{"optante":true,"data_opcao":"01/07/2007"},)"
            R"("simei":{"optante":false}})");
  c.Provedor = cwsReceitaWS;
  ASSERT_TRUE(c.Consulta(kCNPJ));
  EXPECT_EQ(servidor.requests().back().path, "/receitaws/v1/cnpj/11222333000181");
  EXPECT_EQ(servidor.requests().back().authorization, "");
  EXPECT_DOUBLE_EQ(c.Abertura, EncodeDate(2001, 2, 3));
  EXPECT_EQ(c.DataSituacao, 0);
  EXPECT_EQ(c.CEP, "01310100");
  EXPECT_EQ(c.CNAE1, "47.11-3-01 Comércio");
  EXPECT_EQ(c.EFR, "*****");
  EXPECT_DOUBLE_EQ(c.DataOpcaoSimples, EncodeDate(2007, 7, 1));
  // A message of blanks counts as none, so the error names the status instead.
  Responder("/receitaws/v1/cnpj/33000167000101", R"({"status":"ERROR","message":"  "})");
  EXPECT_EQ(Erro([&] { c.Consulta("33000167000101"); }), "Erro:200 - Status [ERROR]");
}

TEST_F(Consultas, CNPJWSStreetTypeAndStateRegistration) {
  // Builds the same answer around a given street name, so the two queries below differ in the
  // street alone. Most address data sits one level down, under estabelecimento.
  auto resposta = [](const std::string& rua) {
    return R"({"razao_social":"EMPRESA TESTE LTDA","capital_social":"1000.50","porte":{"descricao":"Demais"},)"
           R"("natureza_juridica":{"descricao":"Sociedade Limitada"},"motivo_situacao_cadastral":null,)"
           R"("simples":{"simples":"Sim","mei":"Não"},"estabelecimento":{"cnpj":"11222333000181",)"
           R"("tipo_logradouro":" RUA ","logradouro":")" + rua + R"(","cep":"01310100","ddd1":"11","telefone1":"33334444",)"
           R"("cidade":{"nome":"São Paulo","ibge_id":3550308},"estado":{"sigla":"SP"},)"
           R"("inscricoes_estaduais":[{"inscricao_estadual":"1","ativo":true,"estado":{"sigla":"SP"}},)"
           R"({"inscricao_estadual":"2","ativo":true,"estado":{"sigla":"RJ"}},)"
           R"({"inscricao_estadual":"3","ativo":false,"estado":{"sigla":"SP"}},)"
           R"({"inscricao_estadual":"4","ativo":true,"estado":{"sigla":"SP"}}]}})";
  };
  c.Provedor = cwsCNPJWS;
  Responder("/publica/cnpj/11222333000181", resposta("Rua Augusta"));
  ASSERT_TRUE(c.Consulta(kCNPJ));
  // The type " RUA " is trimmed and put in front unless the street already starts with it,
  // whatever the case: "Rua Augusta" stays as it is, while "Augusta" becomes "RUA Augusta" further
  // down.
  EXPECT_EQ(c.Endereco, "Rua Augusta");
  // Registration 2 belongs to another state and 3 is inactive. That leaves 1 and 4, and the last
  // match wins.
  EXPECT_EQ(c.InscricaoEstadual, "4");
  EXPECT_EQ(c.Telefone, "1133334444");
  EXPECT_EQ(c.CodigoIBGE, "3550308");
  EXPECT_EQ(c.Porte, "Demais");
  EXPECT_DOUBLE_EQ(c.CapitalSocial, 1000.5);
  EXPECT_TRUE(c.Simples);
  EXPECT_FALSE(c.Mei);
  EXPECT_EQ(c.MotivoSituacaoCad, "");
  Responder("/publica/cnpj/33000167000101", resposta("Augusta"));
  ASSERT_TRUE(c.Consulta("33000167000101"));
  EXPECT_EQ(c.Endereco, "RUA Augusta");
}

TEST_F(Consultas, CPFPageAndDiscontinuedCaptcha) {
  TOrviConsultaCPF cpf;
  std::string stream = "intocado";
  EXPECT_NE(Erro([&] { cpf.Captcha(stream); }).find("foi descontinuado"), std::string::npos);
  EXPECT_EQ(stream, "intocado");
  EXPECT_NE(cpf.Servico("POST").find("/Servicos/CPF/ConsultaSituacao/ConsultaPublicaExibir.asp"), std::string::npos);
  // Only the start of the message is compared. The digits 00 are wrong for this number (09 is
  // right), so it is rejected while Servicos still holds its default address.
  EXPECT_EQ(Erro([&] { cpf.Consulta("123.456.789-00", "01/01/1980", "abc"); }).rfind("CPF inválido", 0), 0u);

  // Servicos takes INI-style lines. The POST entry sends the form to the loopback server, and the
  // section line before it is tolerated.
  cpf.Servicos = {"[ENDERECOS]", "POST=" + servidor.url("/cpf/exibir")};
  SoapRule pagina;
  pagina.pathContains = "/cpf/exibir";
  pagina.contentType = "text/html; charset=utf-8";
  // The values sit in their own tags after the labels, one label uses HTML entities, and the name
  // has runs of spaces, which Nome() must return as single ones.
  pagina.responseBody =
      "<html><body>\n<span>No do CPF: <b>123.456.789-09</b></span>\n<span>Nome: <b>FULANO  DE   TAL</b></span>\n"
      "<span>Situa&ccedil;&atilde;o Cadastral: <b>REGULAR</b></span>\n  \n"
      "<span>Digito Verificador: <b>00</b></span>\n</body></html>";
  servidor.addRule(pagina);
  ASSERT_TRUE(cpf.Consulta("123.456.789-09", "01/01/1980", " x&y ", true));
  EXPECT_EQ(cpf.CPF, "123.456.789-09");
  EXPECT_EQ(cpf.Nome(), "FULANO DE TAL");
  EXPECT_EQ(cpf.Situacao(), "REGULAR");
  EXPECT_EQ(cpf.DigitoVerificador(), "00");
  const std::string enviado = servidor.requests().back().body;
  // The captcha text is trimmed and then form-encoded, so " x&y " becomes x%26y. Unencoded, the
  // ampersand would start a new field. The token field is sent even though it is empty.
  EXPECT_EQ(enviado,
            "TxtCPF=123.456.789-09&txtDataNascimento=01%2F01%2F1980&txtToken_captcha_serpro_gov_br=&"
            "txtTexto_captcha_serpro_gov_br=x%26y&Enviar=Consultar");
  EXPECT_EQ(servidor.requests().back().contentType.rfind("application/x-www-form-urlencoded", 0), 0u);

  // A page without the expected labels must raise an error, not return empty data.
  TOrviConsultaCPF semRotulos;
  semRotulos.Servicos = {"POST=" + servidor.url("/cpf/vazia")};
  SoapRule vazia;
  vazia.pathContains = "/cpf/vazia";
  vazia.responseBody = "<html><body>Sem dados</body></html>";
  servidor.addRule(vazia);
  EXPECT_EQ(Erro([&] { semRotulos.Consulta("12345678909", "01/01/1980", "x"); }), "Não foi possível obter os dados.");
}

}  // namespace
}  // namespace fiscal::lookups
