#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include "fiscal/paf/aac.h"
#include "fiscal/paf/paf.h"
#include "registros_fixture.h"
#include "testkeys.h"

namespace fiscal::paf {
namespace {

namespace sys = platform::sys;
using testing::Cur;
using testing::Dia;

std::vector<std::string> Linhas(const std::string& nome) {
  std::ifstream in(nome, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

std::string Codigo(const std::string& linha) { return linha.substr(0, linha[0] == 'R' ? 3 : 2); }

// A block writer whose formatters a test can call.
struct Bloco : TOrviPAFBloco {
  void LimpaRegistros() override {}
  using TOrviPAFBloco::AQ;
  using TOrviPAFBloco::D8;
  using TOrviPAFBloco::LinhaX1;
  using TOrviPAFBloco::LinhaX9;
  using TOrviPAFBloco::V;
  using TOrviPAFBloco::Z;
};

TEST(Convencoes, FieldFormats) {
  Bloco b;
  b.TrimString = true;
  TRegistroX1 x1;
  testing::Empresa(x1);
  EXPECT_EQ(b.LinhaX1("U1", x1).size(), 94u);
  EXPECT_EQ(b.LinhaX9("B9", x1, 3), "B911222333000181110042490114  000003");
  EXPECT_EQ(b.AQ("abcde fghij", 20, true), "abcde?fghij?????????");
  EXPECT_EQ(b.AQ("abcde fghij", 20, false), "abcde fghij         ");
  EXPECT_EQ(b.Z("1234567890123456", 14), "12345678901234");
  EXPECT_EQ(b.V(Cur(123456.78), 6), "123456");
  EXPECT_EQ(b.D8(0), "");
  x1.InclusaoExclusao = true;
  EXPECT_TRUE(b.LinhaX1("U1", x1).ends_with("Mercado?Exemplo?Ltda??????????????????????????????"));
}

TEST(Convencoes, ChecksGoToOnErrorAndDoNotStopWriting) {
  TOrviPAF paf;
  std::vector<std::string> erros;
  paf.SetOnError([&](const std::string& m) { erros.push_back(m); });
  paf.PAF_B.RegistroB1.CNPJ = "";  // an empty CNPJ passes; an empty IE does not
  paf.PAF_B.RegistroB1.UF = "SP";
  paf.PAF_B.WriteRegistroB1();
  ASSERT_EQ(erros, std::vector<std::string>{"(B1) ESTABELECIMENTO: A Inscrição Estadual \"\" digitada é inválida!"});
  erros.clear();
  paf.PAF_U.RegistroU1.CNPJ = "123";
  paf.PAF_U.WriteRegistroU1();
  EXPECT_EQ(erros, std::vector<std::string>{"(U1) ESTABELECIMENTO: O CNPJ \"123\" digitado é inválido!"});
  EXPECT_EQ(paf.PAF_U.Conteudo().size(), 1u);
  erros.clear();
  paf.PAF_P.WriteRegistroP2(TLayoutPAF::lpPAFECF);
  EXPECT_EQ(erros, std::vector<std::string>{"(P1) Não tem CNPJ"});
  EXPECT_EQ(paf.PAF_P.Conteudo().size(), 0u);
  EXPECT_EQ(paf.PAF_P.RegistroP9.TOT_REG, 0);
}

TEST(Convencoes, StockSignAndNumericDavOrder) {
  TOrviPAF paf;
  testing::Empresa(paf.PAF_E.RegistroE1);
  paf.PAF_E.RegistroE2.New()->QTDE_EST = Cur(-2.5);
  paf.PAF_E.RegistroE2.New()->QTDE_EST = Cur(0);
  paf.PAF_E.WriteRegistroE2(TLayoutPAF::lpPAFECF);
  ASSERT_EQ(paf.PAF_E.Conteudo().size(), 2u);
  EXPECT_TRUE(paf.PAF_E.Conteudo()[0].ends_with("-000002500"));
  EXPECT_TRUE(paf.PAF_E.Conteudo()[1].ends_with("+000000000"));

  for (const char* n : {"10", "9", "x"}) paf.PAF_D.RegistroD2.New()->NUM_DAV = n;
  paf.PAF_D.WriteRegistroD2(TLayoutPAF::lpPAFNFCe);
  const auto& d = paf.PAF_D.Conteudo();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].substr(16, 13), "x            ");
  EXPECT_EQ(d[1].substr(16, 13), "9            ");
  EXPECT_EQ(d[2].substr(16, 13), "10           ");
  EXPECT_EQ(paf.PAF_D.RegistroD9.TOT_REG_D2, 3);
}

TEST(Convencoes, MarkedFieldsOfSpecialRegisters) {
  TOrviPAF paf;
  TRegistroF3* f3 = paf.PAF_F.RegistroF3.New();
  f3->NUM_USU = 7;
  TRegistroF4* f4 = paf.PAF_F.RegistroF4.New();
  f4->COD_TSER = "1";
  f4->RegistroValido = false;
  paf.PAF_F.WriteRegistroF3();
  paf.PAF_F.WriteRegistroF4();
  EXPECT_EQ(paf.PAF_F.Conteudo()[0].substr(43, 2), " 7");
  EXPECT_EQ(paf.PAF_F.Conteudo()[1], "F4?10000");

  TRegistroJ1* j1 = paf.PAF_J.RegistroJ1.New();
  j1->TIPO_DOC = "2";
  j1->RegistroValido = false;
  paf.PAF_J.WriteRegistroJ1(TLayoutPAF::lpPAFECF);
  EXPECT_TRUE(paf.PAF_J.Conteudo()[0].ends_with("?2"));

  TRegistroS3* s3 = paf.PAF_S.RegistroS2.New()->RegistroS3.New();
  s3->QTDE_ITEM = Cur(2);
  s3->VL_UNIT = Cur(3.5);
  paf.PAF_S.WriteRegistroS2(TLayoutPAF::lpPAFECF);
  EXPECT_TRUE(paf.PAF_S.Conteudo()[1].ends_with("0000002   0000035002"));
}

// Every line of every block has its layout's length.
TEST(Convencoes, EveryRegisterHasItsLength) {
  const std::map<std::string, std::size_t> comum = {
      {"B1", 94}, {"B9", 36}, {"C1", 94}, {"C9", 36}, {"D1", 94}, {"D9", 42},  {"E1", 176}, {"E3", 84},
      {"E9", 36}, {"F2", 154}, {"F3", 116}, {"F4", 8}, {"G2", 474}, {"H1", 162}, {"H2", 158}, {"H9", 50},
      {"L2", 392}, {"M2", 390}, {"N1", 94}, {"N2", 72}, {"N3", 84},  {"N9", 36},  {"P1", 94},  {"P9", 36},
      {"R01", 310}, {"R02", 104}, {"R03", 72}, {"R04", 197}, {"R05", 274}, {"R06", 87}, {"R07", 112},
      {"S3", 177}, {"T1", 94}, {"T2", 147}, {"T9", 36}, {"U1", 94}, {"V1", 94}, {"W1", 94}, {"W2", 94},
      {"Z1", 94}, {"Z2", 94}, {"Z4", 88}, {"Z9", 36}};
  // D3 and D4 write IND_CANC ("N") whole: one character past their fixed part.
  const std::map<std::string, std::size_t> ecf = {{"A2", 48}, {"B2", 171}, {"C2", 173}, {"D2", 218}, {"D3", 196},
                                                  {"D4", 200}, {"E2", 111}, {"J1", 208}, {"J2", 257}, {"P2", 120},
                                                  {"S2", 85}, {"V2", 94}, {"V3", 72}, {"V4", 63}, {"V9", 36},
                                                  {"W3", 72}, {"W4", 98}, {"W9", 36}, {"Z3", 72}};
  const std::map<std::string, std::size_t> nfce = {{"A2", 72}, {"B2", 143}, {"C2", 68}, {"D2", 129}, {"D3", 172},
                                                   {"D4", 176}, {"E2", 127}, {"J1", 152}, {"J2", 255}, {"P2", 122},
                                                   {"S2", 65}, {"V2", 23}, {"V3", 23}, {"V4", 10}, {"W3", 62},
                                                   {"W4", 109}, {"W5", 36}, {"Z3", 62}};
  for (TLayoutPAF layout : {TLayoutPAF::lpPAFECF, TLayoutPAF::lpPAFNFCe}) {
    TOrviPAF paf;
    paf.SetEAD(nullptr);
    testing::PreencheTudo(paf);
    testing::Empresa(paf.PAF_N.RegistroN1);
    paf.PAF_N.RegistroN3.New()->NOME_ARQUIVO = "x.exe";
    paf.PAF_N.RegistroN3[0]->MD5 = "0123456789ABCDEF0123456789ABCDEF";
    testing::Empresa(paf.PAF_V.RegistroV1);
    testing::Empresa(paf.PAF_V.RegistroV2);
    paf.PAF_V.RegistrosV2.New()->DATA = Dia();
    paf.PAF_V.RegistrosV3.New()->DATA = Dia();
    paf.PAF_V.RegistrosV4.New();
    paf.PAF_V.RegistroV4.DATA = Dia();
    paf.PAF_Z.RegistroZ4.New()->DATA_INI = Dia();
    paf.PAF_Z.RegistroZ4[0]->DATA_FIM = Dia();

    paf.PAF_U.WriteRegistroU1();
    paf.PAF_A.WriteRegistroA2(layout);
    paf.PAF_B.WriteRegistroB1();
    paf.PAF_B.WriteRegistroB2(layout);
    paf.PAF_B.WriteRegistroB9();
    paf.PAF_C.WriteRegistroC1();
    paf.PAF_C.WriteRegistroC2(layout);
    paf.PAF_C.WriteRegistroC9();
    paf.PAF_D.WriteRegistroD1();
    paf.PAF_D.WriteRegistroD2(layout);
    paf.PAF_D.WriteRegistroD9();
    paf.PAF_E.WriteRegistroE1();
    paf.PAF_E.WriteRegistroE2(layout);
    paf.PAF_E.WriteRegistroE3();
    paf.PAF_E.WriteRegistroE9();
    paf.PAF_F.WriteRegistroF2();
    paf.PAF_F.WriteRegistroF3();
    paf.PAF_F.WriteRegistroF4();
    paf.PAF_G.WriteRegistroG2();
    paf.PAF_H.WriteRegistroH1();
    paf.PAF_H.WriteRegistroH2();
    paf.PAF_H.WriteRegistroH9();
    paf.PAF_J.WriteRegistroJ1(layout);
    paf.PAF_L.WriteRegistroL2();
    paf.PAF_M.WriteRegistroM2();
    paf.PAF_N.WriteRegistroN1();
    paf.PAF_N.WriteRegistroN2();
    paf.PAF_N.WriteRegistroN3();
    paf.PAF_N.WriteRegistroN9();
    paf.PAF_P.WriteRegistroP1();
    paf.PAF_P.WriteRegistroP2(layout);
    paf.PAF_P.WriteRegistroP9();
    paf.PAF_R.WriteRegistroR01();
    paf.PAF_S.WriteRegistroS2(layout);
    paf.PAF_T.WriteRegistroT1();
    paf.PAF_T.WriteRegistroT2();
    paf.PAF_T.WriteRegistroT9();
    paf.PAF_V.WriteRegistroV1(layout);
    paf.PAF_W.WriteRegistroW1(layout);
    paf.PAF_Z.WriteRegistroZ1(layout);

    const auto& proprio = layout == TLayoutPAF::lpPAFECF ? ecf : nfce;
    std::map<std::string, int> vistos;
    TOrviPAFBloco* blocos[] = {&paf.PAF_A, &paf.PAF_B, &paf.PAF_C, &paf.PAF_D, &paf.PAF_E, &paf.PAF_F, &paf.PAF_G,
                               &paf.PAF_H, &paf.PAF_J, &paf.PAF_L, &paf.PAF_M, &paf.PAF_N, &paf.PAF_P, &paf.PAF_R,
                               &paf.PAF_S, &paf.PAF_T, &paf.PAF_U, &paf.PAF_V, &paf.PAF_W, &paf.PAF_Z};
    for (TOrviPAFBloco* b : blocos) {
      for (const std::string& linha : b->Conteudo()) {
        std::string cod = Codigo(linha);
        ++vistos[cod];
        auto p = proprio.find(cod);
        std::size_t esperado = p != proprio.end() ? p->second : comum.count(cod) ? comum.at(cod) : 0;
        EXPECT_EQ(platform::util::Length(linha), esperado) << cod << (layout == TLayoutPAF::lpPAFECF ? " ECF" : " NFC-e");
      }
    }
    std::size_t total = comum.size() + proprio.size();
    // The NFC-e layout has no V9 and W9 but a W5; the printer layout no W5.
    EXPECT_EQ(vistos.size(), total) << "register kinds written";
  }
}

class Arquivos : public ::testing::Test {
 protected:
  void SetUp() override {
    paf.SetPath(dir.Path());
    paf.OnPAFGetKeyRSA = [](std::string& c) { c = testing::Chaves().privada; };
    verifica.OnGetChavePublica = [](std::string& c) { c = testing::Chaves().publica; };
  }
  sys::TempFolder dir{"paf-arq"};
  TOrviPAF paf;
  TOrviEAD verifica;
};

TEST_F(Arquivos, MovementFileOfTheFiscalPrinterLayout) {
  testing::Empresa(paf.PAF_U.RegistroU1);
  testing::NovoR01(paf.PAF_R);
  ASSERT_TRUE(paf.SaveToFile_RegistrosPAF("movimento.txt"));
  std::string nome = dir.File("movimento.txt");
  std::vector<std::string> l = Linhas(nome);
  std::vector<std::string> codigos;
  std::vector<std::size_t> tamanhos;
  for (const auto& s : l) {
    codigos.push_back(s.substr(0, s.starts_with("R") ? 3 : s.starts_with("EAD") ? 3 : 2));
    tamanhos.push_back(s.size());
  }
  EXPECT_EQ(codigos, (std::vector<std::string>{"U1", "R01", "R02", "R03", "R04", "R05", "R05", "R07", "EAD"}));
  EXPECT_EQ(tamanhos, (std::vector<std::size_t>{94, 310, 104, 72, 197, 274, 274, 112, 259}));
  EXPECT_EQ(l[5].substr(64, 3), "001");  // items in NUM_ITEM order
  EXPECT_TRUE(verifica.VerificarEADArquivo(nome));
  // Written, signed, cleared.
  EXPECT_EQ(paf.PAF_R.RegistroR01().Count(), 0);
  int arquivos = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++arquivos;
  EXPECT_EQ(arquivos, 1);
}

TEST_F(Arquivos, NFCeLayoutLeavesOutThePrinterBlocks) {
  paf.SetLayout(TLayoutPAF::lpPAFNFCe);
  testing::PreencheTudo(paf);
  paf.SaveToFile_RegistrosPAF("nfce.txt");
  std::vector<std::string> l = Linhas(dir.File("nfce.txt"));
  std::string primeiras;
  for (const auto& s : l) {
    EXPECT_EQ(std::string("RFTMLGH").find(s[0]), std::string::npos) << s.substr(0, 3);
    primeiras += s.substr(0, 2) + " ";
  }
  EXPECT_EQ(primeiras, "U1 A2 P2 E2 E3 D2 D3 D4 B2 C2 S2 S3 J1 J2 W1 W2 W3 W4 W5 EA ");

  testing::PreencheTudo(paf);
  paf.SetLayout(TLayoutPAF::lpPAFNFCe);  // the same layout keeps the records
  EXPECT_EQ(paf.PAF_A.RegistroA2.Count(), 1);
  paf.SetLayout(TLayoutPAF::lpPAFECF);
  EXPECT_EQ(paf.PAF_A.RegistroA2.Count(), 0);
  EXPECT_EQ(paf.PAF_R.RegistroR01().Count(), 0);
}

TEST_F(Arquivos, FiscalPrinterLayoutOrderOfAllBlocks) {
  testing::PreencheTudo(paf);
  paf.SaveToFile_RegistrosPAF("tudo.txt");
  std::string codigos;
  for (const auto& s : Linhas(dir.File("tudo.txt"))) codigos += Codigo(s) + " ";
  EXPECT_EQ(codigos,
            "U1 A2 P2 E2 E3 D2 D3 D4 B2 C2 F2 F3 F4 T2 M2 L2 G2 H2 S2 S3 R01 R02 R03 R04 R05 R05 R06 R07 R07 J1 J2 EA ");
}

TEST_F(Arquivos, OnlyTheHeaderAndUnsignedFiles) {
  testing::Empresa(paf.PAF_U.RegistroU1);
  paf.SaveToFile_RegistrosPAF("so_u1.txt");
  std::vector<std::string> l = Linhas(dir.File("so_u1.txt"));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[0].starts_with("U1"));
  EXPECT_TRUE(l[1].starts_with("EAD"));

  paf.AssinarArquivo = false;
  testing::Empresa(paf.PAF_U.RegistroU1);
  paf.SaveToFile_RegistrosPAF(dir.File("sub/pasta/sem_ead.txt"));
  l = Linhas(dir.File("sub/pasta/sem_ead.txt"));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(l[0].starts_with("U1"));
}

TEST_F(Arquivos, FailedSigningLeavesNoFileAndKeepsTheRecords) {
  paf.OnPAFGetKeyRSA = nullptr;  // no key at all
  testing::Empresa(paf.PAF_U.RegistroU1);
  testing::NovoR01(paf.PAF_R);
  std::ofstream(dir.File("anterior.txt")) << "versao anterior\r\n";
  EXPECT_THROW(paf.SaveToFile_RegistrosPAF("anterior.txt"), EOrviEADException);
  EXPECT_EQ(Linhas(dir.File("anterior.txt")), std::vector<std::string>{"versao anterior"});
  int arquivos = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++arquivos;
  EXPECT_EQ(arquivos, 1);
  EXPECT_EQ(paf.PAF_R.RegistroR01().Count(), 1);
  EXPECT_EQ(paf.PAF_U.RegistroU1.CNPJ, "11222333000181");

  try {
    paf.SaveToFile_V("   ");
    FAIL();
  } catch (const EOrviPAFException& e) {
    EXPECT_STREQ(e.what(), "Caminho ou nome do arquivo não informado!");
  }
}

TEST_F(Arquivos, ListOfAuthenticatedFilesReadsBackAndUpdatesTheAuxiliaryFile) {
  std::string exe = dir.File("MVNFCe.exe");
  std::ofstream(exe) << "executavel";
  TOrviAAC aac;
  std::string chave = testing::NovaChaveAAC();
  aac.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
  aac.OnGetChave = [&](std::string& c) { c = chave; };
  aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
  aac.IdentPAF().Empresa.RazaoSocial = "Orvi Soluções";
  aac.IdentPAF().Empresa.SetIE("110042490114");
  aac.IdentPAF().Paf.Nome = "MVNFCe Caixa";
  aac.IdentPAF().Paf.SetVersao("3.1.0");
  aac.IdentPAF().NumeroLaudo = "lau0012024";
  aac.IdentPAF().OutrosArquivos.Add(exe);
  aac.IdentPAF().OutrosArquivos.Add("outro.dll");
  aac.IdentPAF().OutrosArquivos[1]->SetMD5("ffffffffffffffffffffffffffffffff");
  aac.SalvarArquivo();
  paf.AAC = &aac;
  paf.PAF_N.RegistroN1.CNPJ = "33000167000101";  // a value already filled is kept

  ASSERT_TRUE(paf.SaveToFile_N("lista.txt"));
  std::string lista = dir.File("lista.txt");
  EXPECT_TRUE(verifica.VerificarEADArquivo(lista));
  EXPECT_EQ(aac.IdentPAF().ArquivoListaAutenticados.MD5(), verifica.MD5FromFile(lista));
  EXPECT_EQ(aac.IdentPAF().ArquivoListaAutenticados.Nome(), "lista.txt");
  TOrviAAC relido;
  relido.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
  relido.OnGetChave = [&](std::string& c) { c = chave; };
  relido.AbrirArquivo();
  EXPECT_EQ(relido.IdentPAF().ArquivoListaAutenticados.MD5(), verifica.MD5FromFile(lista));

  paf.PAF_N.LerDadosArquivo(lista);
  EXPECT_EQ(paf.PAF_N.RegistroN1.CNPJ, "33000167000101");
  EXPECT_EQ(paf.PAF_N.RegistroN1.IE, "110042490114");
  EXPECT_EQ(paf.PAF_N.RegistroN1.RAZAOSOCIAL, "ORVI SOLUCOES");
  EXPECT_EQ(paf.PAF_N.RegistroN2.LAUDO, "LAU0012024");
  EXPECT_EQ(paf.PAF_N.RegistroN2.NOME, "MVNFCE CAIXA");
  EXPECT_EQ(paf.PAF_N.RegistroN2.VERSAO, "3.1.0");
  ASSERT_EQ(paf.PAF_N.RegistroN3.Count(), 2);
  EXPECT_EQ(paf.PAF_N.RegistroN3[0]->NOME_ARQUIVO, "MVNFCE.EXE");
  EXPECT_EQ(paf.PAF_N.RegistroN3[0]->MD5, verifica.MD5FromFile(exe));
  EXPECT_EQ(paf.PAF_N.RegistroN3[1]->NOME_ARQUIVO, "OUTRO.DLL");
  EXPECT_EQ(paf.PAF_N.RegistroN3[1]->MD5, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  EXPECT_THROW(paf.PAF_N.LerDadosArquivo(dir.File("nenhum.txt")), EOrviPAFException);
}

TEST_F(Arquivos, FilesOfTheirOwn) {
  for (TLayoutPAF layout : {TLayoutPAF::lpPAFECF, TLayoutPAF::lpPAFNFCe}) {
    paf.SetLayout(layout);
    testing::Empresa(paf.PAF_W.RegistroW1);
    paf.PAF_W.RegistroW4.New();
    paf.SaveToFile_W("w.txt");
    std::vector<std::string> w = Linhas(dir.File("w.txt"));
    EXPECT_TRUE(w[w.size() - 2].starts_with(layout == TLayoutPAF::lpPAFECF ? "W9" : "W5"));
    paf.PAF_V.RegistroV4.DATA = Dia();
    paf.SaveToFile_V("v.txt");
    std::vector<std::string> v = Linhas(dir.File("v.txt"));
    EXPECT_EQ(v[v.size() - 2].substr(0, 2), layout == TLayoutPAF::lpPAFECF ? "V9" : "V4");
    for (int i = 0; i < 2; ++i) {
      TRegistroZ4* z4 = paf.PAF_Z.RegistroZ4.New();
      z4->CPF_CNPJ = "123.456.789-09";
      z4->DATA_INI = Dia(1);
      z4->DATA_FIM = Dia(31);
    }
    paf.SaveToFile_Z("z.txt");
    std::vector<std::string> z = Linhas(dir.File("z.txt"));
    EXPECT_TRUE(z[z.size() - 2].starts_with("Z900000000000000 ")) << z[z.size() - 2];
    ASSERT_EQ(z.size(), 7u);
    EXPECT_EQ(z[3].substr(74), z[4].substr(74));  // one moment of writing
  }
}

TEST_F(Arquivos, TechnicalProductionIndex) {
  sys::SetFixedNow(sys::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  paf.PAF_TITP.Titulo = "Índice Técnico de Produção";
  TTITP_Mercadoria* m = paf.PAF_TITP.Mercadorias.New();
  m->Codigo = "10";
  m->Descricao = "Pão francês";
  m->Unidade = "KG";
  m->CST = "000";
  m->Quantidade = 1;
  m->VlrUnitario = 12.5;
  TTITP_Insumo* i = m->Insumos.New();
  i->Codigo = "20";
  i->Descricao = "Farinha";
  i->Quantidade = 0.75;
  paf.SaveToFile_TITP("titp.txt");
  sys::ClearFixedNow();
  std::vector<std::string> l = Linhas(dir.File("titp.txt"));
  ASSERT_EQ(l.size(), 11u);
  std::string ansi = sys::Utf8ToCp1252("Índice Técnico de Produção");
  EXPECT_EQ(l[0], ansi);
  EXPECT_EQ(l[1], std::string(116, '-'));
  EXPECT_TRUE(l[2].starts_with("T Quantidade Codigo     EAN            Descri"));
  EXPECT_EQ(l[3].substr(0, 14), "= ========== =");
  EXPECT_TRUE(l[4].starts_with("P      1,000         10                P"));
  EXPECT_TRUE(l[4].ends_with("KG   000  0,00       12,50"));
  EXPECT_TRUE(l[5].starts_with("I      0,750         20"));
  EXPECT_EQ(l[6], "");
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[8], std::string(116, '-'));
  EXPECT_TRUE(l[10].starts_with("EAD"));
  // The closing line sits right before the EAD line.
  std::ifstream in(dir.File("titp.txt"), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string fech = "Arquivo gerado em: 10/05/2024 as 14:30 " + std::string(51, ' ') + "1 mercadoria(s) listada(s)\r\nEAD";
  EXPECT_NE(ss.str().find(std::string(116, '-') + "\r\n" + fech), std::string::npos);
  EXPECT_EQ(paf.PAF_TITP.Mercadorias.Count(), 0);
}

}  // namespace
}  // namespace fiscal::paf
