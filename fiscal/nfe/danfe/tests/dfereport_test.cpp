// Report base: decimal places, number masks, the PDF folder and file name
// rules, copies, the logo check and the program-folder helpers.
#include "danfe_fixture.h"

#include <fiscal/nfe/danfe/pastaaplicacao.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace danfetest;

// Quantity and rate stop at 4 places, unit value at 10, and a negative count becomes 0. So 15
// gives 4, 10 and 4, while 7 is cut to 4 for two of them and kept by the unit value.
TEST(TOrviDFeReport, DecimalPlacesAreClamped) {
  TCasasDecimais c;
  EXPECT_EQ(c.qCom(), 2);
  const struct { int dado, qCom, vUnCom, aliquota; } casos[] = {
      {7, 4, 7, 4}, {15, 4, 10, 4}, {-1, 0, 0, 0}, {3, 3, 3, 3}, {4, 4, 4, 4}};
  for (const auto& k : casos) {
    c.setqCom(k.dado);
    c.setvUnCom(k.dado);
    c.setAliquota(k.dado);
    EXPECT_EQ(c.qCom(), k.qCom) << k.dado;
    EXPECT_EQ(c.vUnCom(), k.vUnCom) << k.dado;
    EXPECT_EQ(c.Aliquota(), k.aliquota) << k.dado;
  }
}

TEST(TOrviDFeReport, FormatsQuantitiesUnitValuesAndRates) {
  TOrviDFeReport r;
  EXPECT_EQ(r.FormatarQuantidade(3, false), "3");
  EXPECT_EQ(r.FormatarQuantidade(3), "3,00");
  // Passing false drops the decimals of a whole number only: 3 prints as "3", yet 2.5 keeps both
  // places.
  EXPECT_EQ(r.FormatarQuantidade(2.5, false), "2,50");
  EXPECT_EQ(r.FormatarQuantidade(1234.5), "1.234,50");
  EXPECT_EQ(MascaraCasas(0), "0");
  EXPECT_EQ(MascaraCasas(3), ",0.000");
  r.CasasDecimais.setvUnCom(4);
  EXPECT_EQ(r.FormatarValorUnitario(1234.5678), "1.234,5678");
  // The mask for 0 places is "0", with no thousands comma, so the value rounds to 1235 and prints
  // without a dot.
  r.CasasDecimais.setvUnCom(0);
  EXPECT_EQ(r.FormatarValorUnitario(1234.5678), "1235");
  r.CasasDecimais.setAliquota(1);
  EXPECT_EQ(r.FormatarAliquota(18), "18,0");
  // In mask mode the counts set above stop mattering: the unit value still has 0 places set but
  // prints 7,3 through ",0.0". 7.25 is exact in binary, so this also pins that a half rounds up.
  r.CasasDecimais.Formato = tdetMascara;
  r.CasasDecimais.MaskqCom = ",0.000";
  r.CasasDecimais.MaskvUnCom = ",0.0";
  r.CasasDecimais.MaskAliquota = "";
  EXPECT_EQ(r.FormatarQuantidade(2.5), "2,500");
  EXPECT_EQ(r.FormatarValorUnitario(7.25), "7,3");
  EXPECT_EQ(r.FormatarAliquota(12), "12,00");  // an empty mask is ",0.00"
}

TEST(TOrviDFeReport, PathAndDocumentNameRules) {
  TOrviDFeReport r;
  EXPECT_EQ(r.PathPDF(), PastaAplicacao() + "pdf/");
  r.setPathPDF(R"(C:\Docs\nota.pdf)");
  EXPECT_EQ(r.PathPDF(), R"(C:\Docs\)");
  EXPECT_EQ(r.NomeDocumento(), "nota.pdf");
  // A name that carries a folder moves PathPDF as well, and a name with no extension gets ".pdf".
  r.setNomeDocumento(R"(D:\Saida\danfe)");
  EXPECT_EQ(r.PathPDF(), R"(D:\Saida\)");
  EXPECT_EQ(r.NomeDocumento(), "danfe.pdf");
  // Outer blanks go, and the added separator is the kind the text already uses.
  r.setPathPDF("  /tmp/pdfs  ");
  EXPECT_EQ(r.PathPDF(), "/tmp/pdfs/");
  // Empty texts leave both earlier values in place.
  r.setPathPDF("");
  r.setNomeDocumento("");
  EXPECT_EQ(r.PathPDF(), "/tmp/pdfs/");
  EXPECT_EQ(r.NomeDocumento(), "danfe.pdf");
  r.setNomeDocumento("/var/x/recibo.txt");
  EXPECT_EQ(r.PathPDF(), "/var/x/");
  EXPECT_EQ(r.NomeDocumento(), "recibo.txt");

  r.setNumCopias(3);
  // A negative count is ignored, not clamped, so 3 stays; 0 is accepted.
  r.setNumCopias(-2);
  EXPECT_EQ(r.NumCopias(), 3);
  r.setNumCopias(0);
  EXPECT_EQ(r.NumCopias(), 0);
}

TEST(TOrviDFeReport, LogoMustBeAKnownPictureWithinTheCap) {
  TempDir dir;
  std::vector<std::string> log;
  TOrviDFeReport r;
  r.OnLog = [&](const std::string& t) { log.push_back(t); };
  const std::string png("\x89PNG\r\n\x1a\n0000", 12);
  {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // LogoBytes reads the file.
    std::ofstream(dir.file("logo.png"), std::ios::binary) << png;
    std::ofstream(dir.file("logo.exe"), std::ios::binary) << "MZ\x90\x00 not a picture";
  }
  r.Logo = dir.file("logo.png");
  EXPECT_EQ(r.LogoBytes().size(), png.size());
  r.Logo = png;  // the picture's own bytes
  EXPECT_EQ(r.LogoBytes().size(), png.size());
  EXPECT_TRUE(log.empty());
  r.Logo = dir.file("logo.exe");
  EXPECT_TRUE(r.LogoBytes().empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("não é uma imagem PNG, JPEG ou BMP"), std::string::npos);
  // Growing the file keeps its PNG signature, so the refusal comes from the size alone, one byte
  // over the cap.
  std::filesystem::resize_file(dir.file("logo.png"), TOrviDFeReport::kLogoMaxBytes + 1);
  r.Logo = dir.file("logo.png");
  EXPECT_TRUE(r.LogoBytes().empty());
  EXPECT_EQ(log.size(), 2u);
}

TEST(PastaAplicacao, ProgramFolderAndSeparators) {
  EXPECT_EQ(PastaDoModulo(R"(C:\Sistema\MVNFe.exe)"), R"(C:\Sistema\)");
  EXPECT_EQ(PastaDoModulo(R"(\\?\C:\Sistema\MVNFe.exe)"), R"(C:\Sistema\)");
  EXPECT_EQ(PastaDoModulo("/opt/mv/MVNFe"), "/opt/mv/");
  // An empty text gets no separator, since a lone "/" would mean the root folder.
  EXPECT_EQ(PastaDoModulo(""), "");
  EXPECT_EQ(IncluirBarraFinal(""), "");
  EXPECT_EQ(IncluirBarraFinal(R"(C:\Dados\)"), R"(C:\Dados\)");
  EXPECT_EQ(IncluirBarraFinal(R"(C:\Dados)"), R"(C:\Dados\)");
  EXPECT_EQ(IncluirBarraFinal("/srv/dados"), "/srv/dados/");
  // The test program's own folder, from its file.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(PastaAplicacao(), exe.parent_path().string() + "/");

  TempDir dir;
  std::ofstream(dir.file("arquivo.txt")) << "x";
  // A link that leads to a folder counts as a folder; an ordinary file does not.
  std::filesystem::create_directory_symlink(dir.path(), dir.file("link"));
  EXPECT_TRUE(DiretorioExiste(dir.path().string()));
  EXPECT_TRUE(DiretorioExiste(dir.file("link")));
  EXPECT_FALSE(DiretorioExiste(dir.file("arquivo.txt")));
  EXPECT_FALSE(DiretorioExiste(dir.file("nada")));
}
