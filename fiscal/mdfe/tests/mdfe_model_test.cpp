// Defaults and ownership of the MDF-e document model.
#include <fiscal/mdfe/mdfe.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

// Pins down what a freshly built MDF-e model holds and how its nested lists own their items.
// Readers and writers start from these defaults, so a changed default alters documents that leave
// the field unset. The second case fills lists several levels deep, copies one branch and edits
// the copy, then checks bounds and reuse after clearing.
TEST(ModeloMDFe, NewManifestDefaults) {
  TMDFe m;
  EXPECT_EQ(m.infMDFe.versao, 0);
  EXPECT_EQ(m.Ide.indCanalVerde, dfe::tiNao);
  EXPECT_EQ(m.Ide.indCarregaPosterior, dfe::tiNao);
  EXPECT_EQ(m.Ide.tpAmb, dfe::taProducao);
  EXPECT_EQ(m.Ide.modal, moRodoviario);
  EXPECT_EQ(m.Ide.infMunCarrega.Count(), 0);
  EXPECT_EQ(m.procMDFe.Versao(), "3.00");
  EXPECT_EQ(m.procMDFe.TagGrupo(), "mdfeProc");
  EXPECT_EQ(m.rodo.infANTT.valePed.categCombVeic, tcNenhum);
  EXPECT_EQ(m.prodPred.infLocalCarrega.CEP, 0);

  TinfPagCollectionItem pag;
  EXPECT_EQ(pag.indAltoDesemp, dfe::tiNao);
  EXPECT_EQ(pag.indAntecipaAdiant, dfe::tiNao);
  EXPECT_EQ(pag.Comp.Count(), 0);
  EXPECT_TRUE(pag.infBanc.codBanco.empty());
  // The partial-service indicator starts as tieNenhum, a value apart from yes and no, unlike the
  // payment indicators above, which start at no.
  TinfCTeCollectionItem cte;
  EXPECT_EQ(cte.indPrestacaoParcial, dfe::tieNenhum);
}

TEST(ModeloMDFe, ListsOwnTheirItemsAtEveryDepth) {
  TMDFe m;
  auto& mun = m.infDoc.infMunDescarga.New();
  mun.cMunDescarga = 3550308;
  auto& nfe = mun.infNFe.Add();
  nfe.chNFe = "35240511222333000181550010000010011123456787";
  auto& ut = nfe.infUnidTransp.New();
  ut.lacUnidTransp.New().nLacre = "L1";
  ut.infUnidCarga.New().lacUnidCarga.New().nLacre = "L2";
  m.rodo.infANTT.infPag.New().Comp.New().tpComp = tcOutros;

  TMDFe copia;
  copia.infDoc = m.infDoc;  // a copy owns copies of every item
  // The change is made at the deepest level, since a copy sharing items anywhere along the path
  // would turn the original's L1 into X.
  copia.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0].lacUnidTransp[0].nLacre = "X";
  EXPECT_EQ(m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0].lacUnidTransp[0].nLacre, "L1");
  EXPECT_EQ(m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0].infUnidCarga[0].lacUnidCarga[0].nLacre, "L2");

  // With one item, index 1 is just past the end; -1 checks that a negative index is refused too.
  EXPECT_THROW(m.infDoc.infMunDescarga[1], std::out_of_range);
  EXPECT_THROW(m.infDoc.infMunDescarga[-1], std::out_of_range);
  m.infDoc.infMunDescarga.Clear();
  // An item created after Clear starts from defaults: 0 here, not the earlier 3550308. References
  // taken before Clear must not be used from here on.
  EXPECT_EQ(m.infDoc.infMunDescarga.New().cMunDescarga, 0);
  EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 1);
}
