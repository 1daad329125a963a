/*
 * These tests check the search for states and municipalities, which answers from memory, then from
 * a cache file, then from the web service. The fixture gives each test an empty temporary folder,
 * a loopback server and a fresh lookup object. A test chooses the source by writing the cache
 * file, registering answers or stopping the server before the first search. Request counts and
 * paths then show whether data was downloaded or reused.
 */
#include <fiscal/lookups/ibge.h>

#include "servidor.h"

#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::lookups {
namespace {

using platform::net::testing::SoapRule;
using platform::net::testing::SoapTestServer;
using platform::sys::TempFolder;

// Code, abbreviation and name of the 27 states, sorted by name and so not by code (12, 27, 16 and
// on). The order in which the service answers therefore differs from the code order of the cache
// file.
const char* const kUFs[][3] = {
    {"12", "AC", "Acre"}, {"27", "AL", "Alagoas"}, {"16", "AP", "Amapá"}, {"13", "AM", "Amazonas"},
    {"29", "BA", "Bahia"}, {"23", "CE", "Ceará"}, {"53", "DF", "Distrito Federal"}, {"32", "ES", "Espírito Santo"},
    {"52", "GO", "Goiás"}, {"21", "MA", "Maranhão"}, {"51", "MT", "Mato Grosso"}, {"50", "MS", "Mato Grosso do Sul"},
    {"31", "MG", "Minas Gerais"}, {"15", "PA", "Pará"}, {"25", "PB", "Paraíba"}, {"41", "PR", "Paraná"},
    {"26", "PE", "Pernambuco"}, {"22", "PI", "Piauí"}, {"33", "RJ", "Rio de Janeiro"},
    {"24", "RN", "Rio Grande do Norte"}, {"43", "RS", "Rio Grande do Sul"}, {"11", "RO", "Rondônia"},
    {"14", "RR", "Roraima"}, {"42", "SC", "Santa Catarina"}, {"35", "SP", "São Paulo"}, {"28", "SE", "Sergipe"},
    {"17", "TO", "Tocantins"}};

// Builds the states answer as the service would send it. The region is the same dummy in all the
// entries, which lets a test tell a downloaded state line from one read out of kCacheSP. The comma
// is added once j is longer than its opening bracket.
std::string Estados() {
  std::string j = "[";
  for (const auto& u : kUFs)
    j += std::string(j.size() > 1 ? "," : "") + "{\"id\":" + u[0] + ",\"sigla\":\"" + u[1] + "\",\"nome\":\"" + u[2] +
         "\",\"regiao\":{\"id\":1,\"sigla\":\"X\",\"nome\":\"Região\"}}";
  return j + "]";
}

// Builds one municipality in either of two shapes. With novo set, microrregiao is null and the
// state hangs under regiao-imediata, so a reader that knows just the older branch finds no state.
std::string Municipio(int id, const std::string& nome, int uf, const std::string& sigla, bool novo = false) {
  const std::string ufj = "{\"UF\":{\"id\":" + std::to_string(uf) + ",\"sigla\":\"" + sigla + "\"}}";
  // Newer answers carry the state under the immediate regions only.
  if (novo)
    return "{\"id\":" + std::to_string(id) + ",\"nome\":\"" + nome +
           "\",\"microrregiao\":null,\"regiao-imediata\":{\"regiao-intermediaria\":" + ufj + "}}";
  return "{\"id\":" + std::to_string(id) + ",\"nome\":\"" + nome + "\",\"microrregiao\":{\"mesorregiao\":" + ufj + "}}";
}

// A state line has seven fields and a municipality line has six. The last line has five and
// repeats the code of São Paulo, so it must be dropped on load. Santos comes after a higher code
// on purpose: loading has to sort.
const std::string kCacheSP =
    "35|SP|São Paulo|SE|Sudeste|248219.485|46024937\r\n"
    "3509502|Campinas|35|SP|794.571|1139047\r\n"
    "3548708|São Bernardo do Campo|35|SP|409.532|810729\r\n"
    "3548500|Santos|35|SP|281.033|418608\r\n"
    "3550308|São Paulo|35|SP|1521.202|11451999\r\n"
    "3550308|linha com cinco campos|35|SP|1\r\n";

// The cache file is in Windows-1252, while the literals here are UTF-8. Binary mode keeps the line
// ends exactly as given, and the temporary stream closes the file before the function returns.
void Gravar(const std::string& arquivo, const std::string& texto) {
  std::ofstream(arquivo, std::ios::binary) << platform::sys::EncodeText(texto, platform::sys::TextEncoding::Windows1252);
}

using testing::Erro;

class IBGE : public ::testing::Test {
 protected:
  // Sets the cache path but creates no file, so a test that wants a cache must call Gravar before
  // its first search.
  void SetUp() override {
    ibge.SetCacheArquivo(dir.File("OrviIBGE.txt"));
    ibge.URLBase = servidor.url("");
  }
  void Responder(const std::string& caminho, const std::string& corpo) {
    SoapRule r;
    r.pathContains = caminho;
    r.responseBody = corpo;
    r.contentType = "application/json;charset=UTF-8";
    servidor.addRule(r);
  }
  TempFolder dir{"ibge"};
  SoapTestServer servidor{testing::HttpSimples()};
  TOrviIBGE ibge;
};

TEST_F(IBGE, AnswersFromTheCacheFileWithNoServer) {
  Gravar(dir.File("OrviIBGE.txt"), kCacheSP);
  // With the server down, whatever is found below must come from the file.
  servidor.stop();
  ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  EXPECT_EQ(ibge.Cidades[0].Municipio, "São Paulo");
  EXPECT_EQ(ibge.Cidades[0].UF, "SP");
  EXPECT_EQ(ibge.Cidades[0].Populacao, 11451999);
  EXPECT_EQ(ibge.Cidades[0].MunicipioIdx, "");  // copies carry no key
  EXPECT_EQ(ibge.ListaCidades.Count(), 4);       // the five-field line was dropped

  // Case and accents count unless asked not to.
  EXPECT_EQ(ibge.BuscarPorNome("sao paulo", "SP"), 0);
  EXPECT_EQ(ibge.BuscarPorNome("São Paulo", "SP"), 1);
  ibge.SetIgnorarCaixaEAcentos(true);
  for (const char* nome : {"sao paulo", "SÃO PAULO"}) {
    ASSERT_EQ(ibge.BuscarPorNome(nome, "SP", true), 1) << nome;
    EXPECT_EQ(ibge.Cidades[0].CodMunicipio, 3550308);
  }
  // A partial search gives every name the key begins with, in key order.
  ASSERT_EQ(ibge.BuscarPorNome("Sao", "sp"), 2);
  EXPECT_EQ(ibge.Cidades[0].Municipio, "São Bernardo do Campo");
  EXPECT_EQ(ibge.Cidades[1].Municipio, "São Paulo");
  EXPECT_EQ(ibge.BuscarPorNome("zzz", "SP"), 0);
  // "Cap" would sort next to "Campinas" but does not begin it, so landing near a name in the
  // sorted list is not a match.
  EXPECT_EQ(ibge.BuscarPorNome("Cap", "SP"), 0);
  EXPECT_EQ(ibge.BuscarPorcUF(35), 4);
  // A zero code or a blank name is an error of the caller and raises, unlike a search that finds
  // nothing and returns 0.
  EXPECT_EQ(Erro([&] { ibge.BuscarPorCodigo(0); }), "Código do Município deve ser informado");
  EXPECT_EQ(Erro([&] { ibge.BuscarPorNome("  ", "SP"); }), "Nome do Município deve ser informado");
}

TEST_F(IBGE, NoCacheAndNoServerIsTheHttpError) {
  servidor.stop();
  // The network error reaches the caller, and the failed download leaves neither states in memory
  // nor a cache file, which a later run could mistake for valid data.
  EXPECT_THROW(ibge.BuscarPorCodigo(3550308), platform::net::NetError);
  EXPECT_EQ(ibge.ListaUFs.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("OrviIBGE.txt")));
}

TEST_F(IBGE, DownloadsWhatTheCacheLacksAndWritesIt) {
  Gravar(dir.File("OrviIBGE.txt"), kCacheSP);
  // This path also contains the shorter path of the states rule, so both rules fit a municipality
  // request. The narrower one is registered first; keep that order.
  Responder("/api/v1/localidades/estados/41/municipios",
            "[" + Municipio(4106902, "Curitiba", 41, "PR") + "," + Municipio(4113700, "Londrina", 41, "PR", true) + "]");
  Responder("/api/v1/localidades/estados/", Estados());
  ASSERT_EQ(ibge.BuscarPorNome("Londrina", "PR"), 1);
  EXPECT_EQ(ibge.Cidades[0].CodMunicipio, 4113700);
  EXPECT_EQ(ibge.Cidades[0].UF, "PR");
  const auto pedidos = servidor.requests();
  // The cache knows no state PR, so the states list is fetched first to learn its code, 41, and
  // then the municipalities of 41.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].path, "/api/v1/localidades/estados/");
  EXPECT_EQ(pedidos[1].path, "/api/v1/localidades/estados/41/municipios");
  // São Paulo came from the cache and stays loaded: no request for it.
  EXPECT_EQ(ibge.BuscarPorCodigo(3548500), 1);
  EXPECT_EQ(servidor.requests().size(), 2u);
  // The state is taken from the first two digits of the code: 9950000 gives 99, which is not in
  // the list.
  EXPECT_EQ(Erro([&] { ibge.BuscarPorCodigo(9950000); }), "Código da UF: 99 inválido");
  EXPECT_EQ(Erro([&] { ibge.BuscarPorNome("X", "XX"); }), "UF XX não encontrada");

  // The cache now holds both states (as downloaded), each before its
  // municipalities, in code order.
  std::ifstream in(dir.File("OrviIBGE.txt"), std::ios::binary);
  const std::string cache = platform::sys::Cp1252ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  // The state line of São Paulo now shows the dummy region and zero figures, because the
  // downloaded list replaced it. Its municipalities were not downloaded again and keep their area
  // and population.
  EXPECT_EQ(cache,
            "35|SP|São Paulo|X|Região|0|0\r\n"
            "3509502|Campinas|35|SP|794.571|1139047\r\n"
            "3548500|Santos|35|SP|281.033|418608\r\n"
            "3548708|São Bernardo do Campo|35|SP|409.532|810729\r\n"
            "3550308|São Paulo|35|SP|1521.202|11451999\r\n"
            "41|PR|Paraná|X|Região|0|0\r\n"
            "4106902|Curitiba|41|PR|0|0\r\n"
            "4113700|Londrina|41|PR|0|0\r\n");
  // A second object with an unreachable server proves that the written file is enough on its own.
  TOrviIBGE outro;
  outro.SetCacheArquivo(dir.File("OrviIBGE.txt"));
  outro.URLBase = "http://127.0.0.1:1";
  EXPECT_EQ(outro.BuscarPorCodigo(4106902), 1);
}

TEST_F(IBGE, ExpiredCacheIsDownloadedAgain) {
  Gravar(dir.File("OrviIBGE.txt"), kCacheSP);
  // Fifty hours is over two days, past the limit of one day set below.
  std::filesystem::last_write_time(dir.File("OrviIBGE.txt"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(50));
  ibge.CacheDiasValidade = 1;
  Responder("/api/v1/localidades/estados/35/municipios", "[" + Municipio(3550308, "São Paulo", 35, "SP") + "]");
  Responder("/api/v1/localidades/estados/", Estados());
  EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  EXPECT_EQ(servidor.requests().size(), 2u);
  // The list holds just the downloaded municipality. The four from the expired file were not
  // merged in.
  EXPECT_EQ(ibge.ListaCidades.Count(), 1);
}

TEST_F(IBGE, CompressedAnswersAndStatistics) {
  // The states list answered gzip-compressed.
  const std::string json = Estados();
  // deflate is called once with Z_FINISH, so the buffer must take the whole result. This
  // repetitive text shrinks well below its own size.
  std::string gz(json.size() + 64, '\0');
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(json.data()));
  z.avail_in = static_cast<uInt>(json.size());
  z.next_out = reinterpret_cast<Bytef*>(gz.data());
  z.avail_out = static_cast<uInt>(gz.size());
  deflate(&z, Z_FINISH);
  // Cuts the unused zero bytes off the end, and must come before z is released.
  gz.resize(z.total_out);
  deflateEnd(&z);
  Responder("/api/v1/localidades/estados/35/municipios",
            "[" + Municipio(3550308, "São Paulo", 35, "SP") + "," + Municipio(3548500, "Santos", 35, "SP") + "]");
  Responder("/api/v1/localidades/estados/", gz);
  // The answer names the place by six digits, 355030, which is 3550308 without its last digit. The
  // area has two years and 2022 is the one used, 11451999.7 is cut to a whole population, and the
  // unknown place 999999 must do no harm.
  Responder("/resultados/",
            "[{\"id\":29167,\"res\":[{\"localidade\":\"355030\",\"res\":{\"2010\":\"1521.110\",\"2022\":\"1521.202\"}}]},"
            "{\"id\":29171,\"res\":[{\"localidade\":\"355030\",\"res\":{\"2022\":\"11451999.7\"}},"
            "{\"localidade\":\"999999\",\"res\":{\"2022\":\"5\"}}]}]");
  ASSERT_EQ(ibge.BuscarPorUF(" SP "), 2);
  EXPECT_EQ(ibge.ListaUFs.Count(), 27);
  ibge.ObterEstatisticasCidade(3550308);
  EXPECT_EQ(servidor.requests().back().path, "/api/v1/pesquisas/indicadores/29167|29171/resultados/3550308");
  // The search is repeated because Cidades holds copies, which do not follow a later change of the
  // lists.
  ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  EXPECT_DOUBLE_EQ(ibge.Cidades[0].Area, 1521.202);
  EXPECT_EQ(ibge.Cidades[0].Populacao, 11451999);
  // One request covers the state: the codes are joined in ascending order, with a bar after the
  // last one too.
  ibge.ObterEstatisticasCidadesUF(35);
  EXPECT_EQ(servidor.requests().back().path,
            "/api/v1/pesquisas/indicadores/29167|29171/resultados/3548500|3550308|");
}

TEST_F(IBGE, SavingTheTables) {
  Gravar(dir.File("OrviIBGE.txt"), kCacheSP);
  servidor.stop();
  EXPECT_EQ(Erro([&] { ibge.SalvarCidades("  ", false); }), "Nome do Arquivo não informado");
  std::ofstream(dir.File("existe.txt")) << "x";
  // An existing file is replaced only when the second argument is true.
  EXPECT_EQ(Erro([&] { ibge.SalvarCidades(dir.File("existe.txt"), false); }),
            "Arquivo " + dir.File("existe.txt") + " já existente");
  // Nothing has been loaded yet, as the refused saves above do not read the cache. The search on
  // the next line fills the tables.
  EXPECT_EQ(Erro([&] { ibge.SalvarCache(); }), "Tabelas de UF não está na memória");
  ibge.BuscarPorcUF(35);
  ibge.SalvarCidades(dir.File("existe.txt"), true);
  // The saved file equals the cache minus the dropped line. Sizes can be compared because that
  // line is plain ASCII and has the same length in both encodings.
  EXPECT_EQ(std::filesystem::file_size(dir.File("existe.txt")), std::filesystem::file_size(dir.File("OrviIBGE.txt")) -
                                                                    std::string("3550308|linha com cinco campos|35|SP|1\r\n").size());
  std::vector<std::string> gravadas;
  // The handler receives the lines without line ends, one state and four municipalities, and sets
  // tratado to report that it has stored them.
  ibge.OnGravarCache = [&](std::vector<std::string>& linhas, bool& tratado) {
    gravadas = linhas;
    tratado = true;
  };
  ibge.SalvarCache();
  EXPECT_EQ(gravadas.size(), 5u);
  EXPECT_EQ(gravadas[0], "35|SP|São Paulo|SE|Sudeste|248219.485|46024937");
}

}  // namespace
}  // namespace fiscal::lookups
