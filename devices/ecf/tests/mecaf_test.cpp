// The Mecaf refusal texts (spelled as the printer's maker spells them), its description and the folding of texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/ecf/mecaf/mecaf.h"

namespace devices::ecf {
namespace {

TEST(MecafErros, RefusalCodes) {
  struct Caso {
    int codigo;
    std::string texto;
  };
  for (const Caso& c : std::vector<Caso>{{22, "Necessário abrir cupom"},
                                         {5, "Campo deve iniciar com `@\u00B4, `&\u00B4 ou `%\u00B4"},
                                         {14, "A situação tributária deve iniciar com `T\u00B4, `F\u00B4,`I\u00B4 ou \u00B4N\u00B4"},
                                         {33, "Detectado falta de papel"},
                                         {0, "Erro retornado pelo ECF: 0"},
                                         {51, "Erro retornado pelo ECF: 51"}})
    EXPECT_EQ(MensagemErroMecaf(c.codigo), c.texto) << c.codigo;
}

// The status command is the six bytes of the description's frame; code 33 is the paper's.
TEST(MecafDescricao, FrameAndPaperCode) {
  const TOrviECFProtocolo& p = *ProtocoloMecaf();
  EXPECT_NO_THROW(p.Verifica());
  EXPECT_EQ(MontaQuadro(p.Quadro, "32", 0), "\x02\x1B$32\x03");
  ASSERT_NE(p.Status.Erro(33), nullptr);
  EXPECT_EQ(p.Status.Erro(33)->Classe, TOrviECFClasseErro::SemPapel);
  EXPECT_EQ(p.Status.Erro(51), nullptr);
}

TEST(MecafTexto, FoldsAccentsAndControlBytes) {
  EXPECT_EQ(TOrviECFMecaf::Dobra("Açúcar\tÀ\n"), "Acucar A\n");
}

}  // namespace
}  // namespace devices::ecf
