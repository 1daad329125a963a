/*
 * Checks the functions that build, split, validate and format the 44-digit access key, along with
 * the field validators, XML text helpers and municipality lookup used beside them. One sample key
 * ties several tests together: it is generated from its parts, read back, damaged digit by digit,
 * formatted and hashed. The validators run from a table of small named checks. The municipality
 * test works on disk, with a cache file it writes into a folder of its own and removes at the end.
 */
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/exceptions.h>

#include <platform/sys/encoding.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fiscal::dfe;
using platform::sys::EncodeDate;

namespace {

// State 35, year and month 2405, CNPJ 11222333000181, model 65, series 001, number 000000123,
// emission type 1, code 12345678, check digit 8: 2+4+14+2+3+9+1+8+1 = 44 digits. Weights 2 to 9,
// cycling from the right, sum to 498 over the first 43 digits; 498 mod 11 is 3, and 11 - 3 = 8.
constexpr const char* kChave = "35240511222333000181650010000001231123456788";

// Works on a copy, so the sample stays whole. A 9 wraps to 0 and other digits go up by one, so the
// result differs in that one place and still holds digits only.
std::string ComDigitoTrocado(std::string key, std::size_t pos) {
  key[pos] = key[pos] == '9' ? '0' : static_cast<char>(key[pos] + 1);
  return key;
}

TEST(ChaveAcesso, GeradaComCodigoFixo) {
  // The CNPJ goes in punctuated and must come back from the key as bare digits.
  std::string key = GerarChaveAcesso(35, EncodeDate(2024, 5, 10), "11.222.333/0001-81", 1, 123, 1,
                                     12345678, 65);
  EXPECT_EQ(key, kChave);
  EXPECT_EQ(ExtrairDigitoChaveAcesso("NFe" + key), 8);
  EXPECT_EQ(ExtrairCodigoChaveAcesso(key), 12345678);
  EXPECT_EQ(ExtrairUFChaveAcesso(key), 35);
  EXPECT_EQ(ExtrairModeloChaveAcesso(key), "65");
  EXPECT_EQ(ExtrairSerieChaveAcesso(key), 1);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(key), 1);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(key), "11222333000181");
}

// With code 0 the generator draws one itself, so no fixed key can be expected. The test checks the
// rules instead: the length, a permitted code and a matching check digit.
TEST(ChaveAcesso, CodigoZeroSorteadoForaDosProibidos) {
  for (int i = 0; i < 50; ++i) {
    std::string key = GerarChaveAcesso(35, EncodeDate(2024, 5, 10), "11222333000181", 1, 123, 1, 0, 55);
    ASSERT_EQ(key.size(), 44u);
    int code = ExtrairCodigoChaveAcesso(key);
    EXPECT_TRUE(CodigoDFePermitido(code, 123, 8)) << code;
    EXPECT_TRUE(ValidarChave(key)) << key;
  }
}

TEST(ChaveAcesso, CpfComZerosEDigitoExtra) {
  std::string key = GerarChaveAcesso(35, EncodeDate(2024, 5, 10), "123.456.789-09", 920, 5, 1, 1234567, 55, 4);
  // A CPF has 11 digits and the field 14, so three zeros go in front; the extractor below drops
  // them again.
  EXPECT_EQ(key.substr(6, 14), "00012345678909");
  // Emission type 1, then the extra digit 4, then a code of seven digits instead of eight: 1 + 1 +
  // 7 fills the same nine places.
  EXPECT_EQ(key.substr(34, 9), "141234567");
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(key), "12345678909");
  EXPECT_TRUE(ValidarChave(key));
}

TEST(ChaveAcesso, CodigosProibidos) {
  // The last argument is the width the code is padded to before it is judged. So 1234567 at width
  // 8 is the run 01234567, and 90123456 counts as a run because 9 is followed by 0.
  for (int code : {0, 11111111, 99999999, 12345678, 90123456, 1234567})
    EXPECT_FALSE(CodigoDFePermitido(code, 5, 8)) << code;
  // A code equal to the document number is refused too, though 00000555 is neither a run nor a
  // repeated digit.
  EXPECT_FALSE(CodigoDFePermitido(555, 555, 8));
  EXPECT_TRUE(CodigoDFePermitido(12345679, 5, 8));
  EXPECT_FALSE(CodigoDFePermitido(1234567, 5, 7));
  EXPECT_FALSE(CodigoDFePermitido(123456, 5, 7));  // 0123456
}

TEST(ChaveAcesso, ValidarCadaDigitoTrocado) {
  EXPECT_TRUE(ValidarChave(std::string("NFe") + kChave));
  // No swap can slip through here. A step of +1 or -9 times a weight from 2 to 9 is never a
  // multiple of 11, so the remainder moves away from 3, the only one that gives digit 8.
  for (std::size_t pos = 0; pos < 44; ++pos)
    EXPECT_FALSE(ValidarChave(ComDigitoTrocado(kChave, pos))) << pos;
  // The sample without its check digit: 43 digits.
  EXPECT_FALSE(ValidarChave("3524051122233300018165001000000123112345678"));
  EXPECT_FALSE(ValidarChave(""));
}

TEST(ChaveAcesso, DigitoEFormato) {
  // Starts at a value no digit can have, so the 8 must come from the call.
  int dv = -1;
  EXPECT_TRUE(CalcularDigitoChaveAcesso(std::string(kChave).substr(0, 43), dv));
  EXPECT_EQ(dv, 8);
  EXPECT_FALSE(CalcularDigitoChaveAcesso("123", dv));
  std::string f = FormatarChaveAcesso(kChave);
  EXPECT_EQ(f, "3524 0511 2223 3300 0181 6500 1000 0001 2311 2345 6788");
  EXPECT_EQ(RemoverPrefixoChave("NFe35"), "35");
  // With two digits after the prefix they are returned; with one the result is empty.
  EXPECT_EQ(RemoverPrefixoChave("NFe3"), "");
  EXPECT_EQ(FormatarNumeroDocumentoFiscal(" 123 "), "000.000.123");
}

TEST(HashCSRT, TokenEChave) {
  EXPECT_EQ(CalcularHashCSRT("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", kChave),
            "wShSQLFNAWt66Vmd5fW1rrBwUuE=");
  // Same token, next document number: the hash must depend on the key as well as on the token.
  std::string other = GerarChaveAcesso(35, EncodeDate(2024, 5, 10), "11222333000181", 1, 124, 1, 12345678, 65);
  EXPECT_NE(CalcularHashCSRT("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", other), "wShSQLFNAWt66Vmd5fW1rrBwUuE=");
}

struct CodeCase {
  const char* name;
  // Returns true when the expectation holds, so cases for refused input carry the negation
  // themselves. A plain function pointer is enough because the lambdas capture nothing.
  bool (*check)();
};

TEST(Validadores, Tabela) {
  // 2201919 is accepted as an exception although the usual calculation for 220191 gives 1, which
  // is why 2201911 is refused. ValidarCodigoPais answers 1 or -1 rather than a bool, so its cases
  // compare the value; a bare -1 would count as true.
  const CodeCase cases[] = {
      {"uf 90", [] { return ValidarCodigoUF(90); }},
      {"uf 54 invalid", [] { return !ValidarCodigoUF(54); }},
      {"sigla EX", [] { return ValidarUF("EX"); }},
      {"sigla sp minuscula", [] { return !ValidarUF("sp"); }},
      {"sigla vazia", [] { return !ValidarUF(""); }},
      {"sigla P", [] { return !ValidarUF("P"); }},
      {"aamm 2412", [] { return ValidarAAMM("2412"); }},
      {"aamm 2413", [] { return !ValidarAAMM("2413"); }},
      {"municipio exterior", [] { return ValidarMunicipio(9999999); }},
      {"municipio SP capital", [] { return ValidarMunicipio(3550308); }},
      {"municipio Curitiba", [] { return ValidarMunicipio(4106902); }},
      {"municipio 0000", [] { return !ValidarMunicipio(3500001); }},
      {"municipio excecao", [] { return ValidarMunicipio(2201919); }},
      {"municipio prefixo excecao", [] { return !ValidarMunicipio(2201911); }},
      {"municipio digito errado", [] { return !ValidarMunicipio(3550309); }},
      {"pais Brasil", [] { return ValidarCodigoPais(1058) == 1; }},
      {"pais EUA", [] { return ValidarCodigoPais(2496) == 1; }},
      {"pais invalido", [] { return ValidarCodigoPais(1059) == -1; }},
      {"nve", [] { return ValidarNVE("AA0001"); }},
      {"nve curta", [] { return !ValidarNVE("A00001"); }},
      {"servico 1401", [] { return ValidarListaServicos(1401); }},
      {"servico 1414", [] { return !ValidarListaServicos(1414); }},
      {"servico 1707", [] { return !ValidarListaServicos(1707); }},
      {"modelo ref 2 em 4.00", [] { return ValidarModeloRefNF(2, 4.0); }},
      {"modelo ref 2 em 3.10", [] { return !ValidarModeloRefNF(2, 3.10); }},
      {"nRE vazio", [] { return ValidarnRE(""); }},
      {"nRE zeros", [] { return ValidarnRE("000000000000"); }},
      {"nRE ano longe", [] { return !ValidarnRE("100000000001"); }},
      {"recopi digitos", [] { return !ValidarnRECOPI("123"); }},
      {"cnpj ou cpf", [] { return ValidarCNPJouCPF("11.222.333/0001-81") && ValidarCNPJouCPF("12345678909"); }},
      {"gtin", [] { return ValidarGTIN("7891000315507"); }},
      {"isuf curta", [] { return !ValidarISUF("12345"); }},
  };
  for (const CodeCase& c : cases) EXPECT_TRUE(c.check()) << c.name;
}

TEST(Validadores, MensagensGTIN) {
  EXPECT_EQ(ValidarGTINMensagem("7891000315507"), "");
  EXPECT_EQ(ValidarGTINMensagem("7891000315508"), "Código GTIN inválido.");
  // Six characters and a letter break two rules; the digits message shows that content is judged
  // before length.
  EXPECT_EQ(ValidarGTINMensagem("78910A"), "Código GTIN inválido, o código GTIN deve conter somente números.");
  EXPECT_EQ(ValidarGTINMensagem("1234567"), "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
}

// With the flag on, a numeric value is trimmed and padded to three places; other text passes
// through. With it off, nothing is padded.
TEST(Auxiliares, NumeroLogradouro) {
  EXPECT_EQ(AjustarNumeroLogradouro(true, " 7 "), "007");
  EXPECT_EQ(AjustarNumeroLogradouro(true, "12"), "012");
  EXPECT_EQ(AjustarNumeroLogradouro(true, "S/N"), "S/N");
  EXPECT_EQ(AjustarNumeroLogradouro(false, "7"), "7");
}

TEST(Auxiliares, XmlHelpers) {
  EXPECT_TRUE(XmlEstaAssinado("<NFe><Signature xmlns=\"x\"/></NFe>"));
  EXPECT_FALSE(XmlEstaAssinado("<NFe/>"));
  // Any case, anywhere, the whole name; nothing past the end.
  for (const char* assinado : {"<SIGNATURE>", "x<<signaTure", "<a/><signatureValue/>"})
    EXPECT_TRUE(XmlEstaAssinado(assinado)) << assinado;
  // The name must follow the opening bracket directly, so a space or a namespace prefix hides it.
  for (const char* nao : {"<signatur", "signature", "< signature>", "<ds:Signature>", ""})
    EXPECT_FALSE(XmlEstaAssinado(nao)) << nao;
  EXPECT_EQ(ExtrairURI("<NFe><infNFe Id=\"NFe35\" versao=\"4.00\">", "infNFe"), "NFe35");
  // A missing Id gives an empty result, while an Id without quotes raises an exception.
  EXPECT_EQ(ExtrairURI("<NFe><infNFe versao=\"4.00\">", "infNFe"), "");
  EXPECT_THROW(ExtrairURI("<infNFe Id=NFe35>", "infNFe"), EOrviDFeException);
  std::string sig = MontarSignatureVazia("NFe35", true, "", false, "", TDigestDFe::Sha256);
  EXPECT_NE(sig.find("URI=\"#NFe35\""), std::string::npos);
  EXPECT_NE(sig.find("rsa-sha256"), std::string::npos);
  EXPECT_NE(sig.find("<X509Certificate></X509Certificate>"), std::string::npos);
  // The wrapper goes, the XML declaration stays, and the namespace is put into the group's own
  // tag.
  std::string g = ExtrairGrupoComNamespace("<?xml version=\"1.0\"?><nfeProc><NFe><infNFe>x</infNFe></NFe></nfeProc>",
                                           "NFe", "http://www.portalfiscal.inf.br/nfe");
  EXPECT_EQ(g, "<?xml version=\"1.0\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>x</infNFe></NFe>");
  EXPECT_EQ(ExtrairGrupoComNamespace("<a/>", "NFe", "ns"), "");
}

TEST(Municipios, ListaNaPasta) {
  auto dir = std::filesystem::temp_directory_path() / ("mv_ibge_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The IBGE lookup's cache; no server: a folder without it fails.
  DefinirURLBaseIBGE("http://127.0.0.1:1");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the first lookup. It is written in code page 1252, and the name must come back as UTF-8.
  std::ofstream(dir / "OrviIBGE.txt") << platform::sys::Utf8ToCp1252(
      "35|SP|São Paulo|SE|Sudeste|0|0\r\n3550308|São Paulo|35|SP|0|0\r\n"
      "41|PR|Paraná|S|Sul|0|0\r\n4106902|Curitiba|41|PR|0|0\r\n");
  EXPECT_EQ(ObterCodigoMunicipio("curitiba", "PR", dir.string()), 4106902);
  EXPECT_EQ(ObterCodigoMunicipio("Curitiba", "SP", dir.string()), 0);
  std::string uf, nome;
  ObterMunicipioPeloCodigo(3550308, uf, dir.string(), nome, true);
  EXPECT_EQ(uf, "SP");
  EXPECT_EQ(nome, "São Paulo");
  // uf still holds SP from the call above, so the empty value shows that an unknown code clears
  // it.
  ObterMunicipioPeloCodigo(5400000, uf, dir.string(), nome, true);
  EXPECT_EQ(uf, "");
  // The last argument decides whether a failed lookup raises an exception.
  EXPECT_THROW(ObterMunicipioPeloCodigo(3550308, uf, (dir / "none").string(), nome, true), EOrviDFeException);
  EXPECT_NO_THROW(ObterMunicipioPeloCodigo(3550308, uf, (dir / "none").string(), nome, false));
  std::filesystem::remove_all(dir);
}

}  // namespace
