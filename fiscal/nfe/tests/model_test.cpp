/*
 * Checks the invoice model purely in memory: the defaults of new objects, how lists add, replace
 * and refuse entries, and how documents are copied and cleared. MakeThreeItemSale supplies a
 * document with nested lists filled at several depths, and the Assign and Clear tests look for the
 * values it put there, repeated as literals. A change in that function therefore has to be carried
 * into those tests. Each test builds its own objects, so they share no state and can run in any
 * order.
 */
#include <fiscal/nfe/nfe.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace fiscal::nfe {
namespace {

// The raw value counts ten-thousandths, so cents are multiplied by 100: Money(540) is raw 54000,
// or 5.40.
Currency Money(std::int64_t cents) { return Currency::FromRaw(cents * 100); }

// A sale of three items, the second imported with two declarations.
TNFe MakeThreeItemSale() {
  TNFe nfe;
  nfe.Ide.natOp = "VENDA";
  nfe.Ide.modelo = 55;
  nfe.Ide.NFref.New().refNFe = "35190000000000000000550010000000011000000010";
  nfe.Emit.xNome = "EMPRESA TESTE LTDA";
  nfe.Emit.CRT = crtSimplesNacional;
  nfe.autXML.New().CNPJCPF = "11222333000181";
  for (int i = 1; i <= 3; ++i) {
    TDetCollectionItem& det = nfe.Det.New();
    // nItem counts from 1 while the list index counts from 0, so Det[1] in the tests is item 2.
    det.Prod.nItem = i;
    det.Prod.cProd = "P" + std::to_string(i);
    det.Prod.vProd = Money(1000 * i);
    det.Imposto.ICMS.CST = cst00;
    // Gives 1.80, 3.60 and 5.40; the copy test looks for the last one as Money(540) in Det[2].
    det.Imposto.ICMS.vICMS = Money(180 * i);
    det.Imposto.PIS.CST = pis01;
    det.Imposto.IBSCBS.indDoacao = tieSim;
    det.Imposto.IBSCBS.gIBSCBS.gCBS.gDif.pDif = 10;
  }
  // The first declaration gets one addition and the second none, so a copy that mixes them up
  // shows in the counts.
  TDICollectionItem& di1 = nfe.Det[1].Prod.DI.New();
  di1.nDi = "DI-1";
  di1.adi.New().nAdicao = 1;
  nfe.Det[1].Prod.DI.New().nDi = "DI-2";
  nfe.Transp.Vol.New().Lacres.New().nLacre = "L1";
  nfe.Cobr.Dup.New().nDup = "001";
  nfe.pag.New().tPag = fpCartaoCredito;
  nfe.pag.New().tPag = fpDinheiro;
  // The change is a field of the list object itself and not of an entry, so copying or clearing
  // only the entries would miss it.
  nfe.pag.vTroco = Money(500);
  nfe.InfAdic.obsCont.New().xCampo = "campo";
  nfe.InfAdic.procRef.New().nProc = "123";
  nfe.cana.fordia.New().dia = 1;
  nfe.agropecuario.defensivo.New().nReceituario = "R1";
  nfe.signature.URI = "#NFe1";
  nfe.procNFe.nProt = "135000000000001";
  return nfe;
}

TEST(NFeModel, NewDocumentHasItsDefaults) {
  TNFe nfe;
  EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
  // The pickup address has no country by default, unlike the addresses of issuer and recipient
  // above.
  EXPECT_EQ(nfe.Retirada.cPais, 0);
  EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
  EXPECT_EQ(nfe.Det.Count(), 0);
  EXPECT_EQ(nfe.infNFe.Versao, 0);
  EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
  EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, RTISSNenhum);  // no special regime claimed
  EXPECT_EQ(nfe.pag.Count(), 0);
  EXPECT_EQ(nfe.pag.vTroco, Currency());
  EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, tpgNenhum);
  EXPECT_EQ(nfe.procNFe.tpAmb, taProducao);
  EXPECT_EQ(nfe.procNFe.nProt, "");
}

TEST(NFeModel, NewItemHasItsDefaults) {
  TNFe nfe;
  TDetCollectionItem& det = nfe.Det.Add();
  EXPECT_EQ(det.Prod.indEscala, ieNenhum);
  EXPECT_EQ(det.Prod.IndTot, itSomaTotalNFe);
  EXPECT_EQ(det.Prod.indBemMovelUsado, tieNenhum);
  EXPECT_EQ(det.Prod.tpCredPresIBSZFM, tcpNenhum);
  // Counts are not negative, so a sum of zero means that each of these lists is empty.
  EXPECT_EQ(det.Prod.DI.Count() + det.Prod.NVE.Count() + det.Prod.med.Count() +
                det.Prod.arma.Count() + det.Prod.rastro.Count() + det.Prod.detExport.Count() +
                det.Prod.CredPresumido.Count() + det.Prod.comb.origComb.Count(),
            0);
  EXPECT_EQ(det.Imposto.ICMS.CST, cstVazio);
  EXPECT_EQ(det.Imposto.ICMS.CSOSN, csosnVazio);
  // This field, motDesICMS and the PIS, COFINS and IPI codes start at a real code and not at an
  // empty marker. Their default value therefore doesn't tell whether someone filled them in.
  EXPECT_EQ(det.Imposto.ICMS.modBCST, dbisPrecoTabelado);
  EXPECT_EQ(det.Imposto.ICMS.motDesICMS, mdiTaxi);
  EXPECT_EQ(det.Imposto.ICMS.indDeduzDeson, tieNenhum);
  EXPECT_EQ(det.Imposto.PIS.CST, pis01);
  EXPECT_EQ(det.Imposto.COFINS.CST, cof01);
  EXPECT_EQ(det.Imposto.IPI.CST, ipi00);
  EXPECT_EQ(det.Imposto.IBSCBS.CST, cstNenhum);
  TDICollectionItem& di = det.Prod.DI.New();
  EXPECT_EQ(di.adi.Count(), 0);
  EXPECT_EQ(di.adi.New().nAdicao, 0);
}

TEST(NFeModel, NewPaymentHasNoBrand) {
  TNFe nfe;
  TpagCollectionItem& p = nfe.pag.New();
  EXPECT_EQ(p.indPag, ipNenhum);
  EXPECT_EQ(p.tBand, bcNaoInformado);
  // The unset brand converts to an empty string and not to a code.
  EXPECT_EQ(BandeiraCartaoToStr(p.tBand), "");
  p.tBand = bcVisa;
  EXPECT_EQ(BandeiraCartaoToStr(p.tBand), "01");
}

TEST(NFeModel, AddAndNewGiveDistinctEntries) {
  TautXMLCollection list;
  TautXMLCollectionItem& a = list.Add();
  TautXMLCollectionItem& b = list.New();
  EXPECT_NE(&a, &b);
  EXPECT_EQ(list.Count(), 2);
  // The first entry keeps its address when a second is added, so a reference returned by Add or
  // New survives later additions.
  EXPECT_EQ(&list.Items(0), &a);
}

TEST(NFeModel, IndexOutOfRangeRaisesAndChangesNothing) {
  TNFe nfe;
  nfe.Det.New();
  // With one entry, index 1 is the first past the end. The list must raise an exception and not
  // grow to fit it.
  EXPECT_THROW(nfe.Det.Items(1), std::out_of_range);
  EXPECT_THROW(nfe.Det.Items(-1), std::out_of_range);
  EXPECT_EQ(nfe.Det.Count(), 1);
}

TEST(NFeModel, SetItemReplacesTheEntry) {
  TDupCollection dups;
  dups.New().nDup = "old";
  auto fresh = std::make_unique<TDupCollectionItem>();
  fresh->nDup = "new";
  // The list takes ownership of the new entry; fresh is null afterwards. The count stays at 1
  // because the old entry is replaced, not pushed along.
  dups.SetItem(0, std::move(fresh));
  EXPECT_EQ(dups.Count(), 1);
  EXPECT_EQ(dups[0].nDup, "new");
}

TEST(NFeModel, AssignCopiesDeeply) {
  TNFe source = MakeThreeItemSale();
  TNFe copy;
  copy.Assign(source);

  // These stop the test on a wrong count, since the lines below index into both lists.
  ASSERT_EQ(copy.Det.Count(), 3);
  ASSERT_EQ(copy.Det[1].Prod.DI.Count(), 2);
  EXPECT_EQ(copy.Det[1].Prod.DI[0].adi.Count(), 1);
  EXPECT_EQ(copy.Det[2].Imposto.ICMS.vICMS, Money(540));
  EXPECT_EQ(copy.Det[0].Imposto.IBSCBS.indDoacao, tieSim);
  EXPECT_EQ(copy.pag.Count(), 2);
  EXPECT_EQ(copy.pag.vTroco, Money(500));
  EXPECT_EQ(copy.procNFe.nProt, "135000000000001");
  // Equal values could still come from a shared entry; different addresses show that the copy has
  // its own.
  EXPECT_NE(&copy.Det[1].Prod.DI[0], &source.Det[1].Prod.DI[0]);

  // Changing the copy, at every depth, leaves the source as it was.
  copy.Det[1].Prod.DI[0].nDi = "CHANGED";
  copy.Det[1].Prod.DI[0].adi[0].nAdicao = 99;
  copy.Det[1].Prod.DI.New();
  copy.Det[2].Imposto.ICMS.vICMS = Money(1);
  copy.Det[0].Imposto.IBSCBS.gIBSCBS.gCBS.gDif.pDif = 99;
  copy.Det.New();
  copy.pag[0].tPag = fpPagamentoInstantaneo;
  copy.pag.vTroco = Money(1);
  copy.Transp.Vol[0].Lacres[0].nLacre = "X";
  copy.Ide.NFref[0].refNFe = "X";
  copy.signature.URI = "X";

  // The counts catch entries added to the copy by New, the values below catch fields written
  // through a shared object.
  EXPECT_EQ(source.Det.Count(), 3);
  EXPECT_EQ(source.Det[1].Prod.DI.Count(), 2);
  EXPECT_EQ(source.Det[1].Prod.DI[0].nDi, "DI-1");
  EXPECT_EQ(source.Det[1].Prod.DI[0].adi[0].nAdicao, 1);
  EXPECT_EQ(source.Det[2].Imposto.ICMS.vICMS, Money(540));
  EXPECT_EQ(source.Det[0].Imposto.IBSCBS.gIBSCBS.gCBS.gDif.pDif, 10);
  EXPECT_EQ(source.pag[0].tPag, fpCartaoCredito);
  EXPECT_EQ(source.pag.vTroco, Money(500));
  EXPECT_EQ(source.Transp.Vol[0].Lacres[0].nLacre, "L1");
  EXPECT_EQ(source.Ide.NFref[0].refNFe, "35190000000000000000550010000000011000000010");
  EXPECT_EQ(source.signature.URI, "#NFe1");
}

TEST(NFeModel, AssignReplacesWhatTheTargetHeld) {
  TNFe target = MakeThreeItemSale();
  TNFe empty;
  target.Assign(empty);
  EXPECT_EQ(target.Det.Count(), 0);
  EXPECT_EQ(target.Emit.xNome, "");
  // The default country comes back because the empty document carries it; it is not a leftover of
  // the sale.
  EXPECT_EQ(target.Emit.EnderEmit.cPais, 1058);
}

TEST(NFeModel, WritingAListCopiesItsEntries) {
  TNFe nfe;
  TautXMLCollection given;
  given.New().CNPJCPF = "1";
  given.New().CNPJCPF = "2";
  // Assignment must fill the existing list object, so that a pointer or reference to it taken
  // earlier stays valid.
  TautXMLCollection* own = &nfe.autXML;
  nfe.autXML = given;
  EXPECT_EQ(&nfe.autXML, own);
  ASSERT_EQ(nfe.autXML.Count(), 2);
  EXPECT_NE(&nfe.autXML[0], &given[0]);
  // Changing the given list after the assignment must not be seen through the document.
  given[0].CNPJCPF = "changed";
  EXPECT_EQ(nfe.autXML[0].CNPJCPF, "1");
}

TEST(NFeModel, ClearEmptiesEveryList) {
  TNFe nfe = MakeThreeItemSale();
  nfe.Clear();
  EXPECT_EQ(nfe.Det.Count(), 0);
  EXPECT_EQ(nfe.autXML.Count(), 0);
  EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
  EXPECT_EQ(nfe.pag.Count(), 0);
  EXPECT_EQ(nfe.pag.vTroco, Currency());
  EXPECT_EQ(nfe.Cobr.Dup.Count(), 0);
  EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
  EXPECT_EQ(nfe.InfAdic.obsCont.Count(), 0);
  EXPECT_EQ(nfe.InfAdic.procRef.Count(), 0);
  EXPECT_EQ(nfe.cana.fordia.Count(), 0);
  EXPECT_EQ(nfe.agropecuario.defensivo.Count(), 0);
  EXPECT_EQ(nfe.Ide.natOp, "");
  EXPECT_EQ(nfe.signature.URI, "");
  EXPECT_EQ(nfe.procNFe.nProt, "");
  // Clear goes back to the state of a new document, so fields with a default regain it and are not
  // just blanked.
  EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
}

TEST(NFeModel, ReformGroupsOwnTheirSubgroups) {
  TImposto imp;
  // The three groups each contain a gDif; writing one must leave the other two at zero.
  imp.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif = 1;
  EXPECT_EQ(imp.IBSCBS.gIBSCBS.gIBSMun.gDif.pDif, 0);
  EXPECT_EQ(imp.IBSCBS.gIBSCBS.gCBS.gDif.pDif, 0);
}

TEST(NFeModel, NFrefKeepsEveryKindOfReference) {
  TNFrefCollectionItem ref;
  // Three kinds of reference are set at once: filling one does not clear the others, and Assign
  // carries them all.
  ref.refNFe = "A";
  ref.RefECF.nCOO = "123";
  ref.RefNF.nNF = 5;
  TNFrefCollectionItem copy;
  copy.Assign(ref);
  EXPECT_EQ(copy.refNFe, "A");
  EXPECT_EQ(copy.RefECF.nCOO, "123");
  EXPECT_EQ(copy.RefNF.nNF, 5);
}

TEST(NFeModel, CfopStoredAsGiven) {
  TProd p;
  p.CFOP = "5.102";
  // The model does no clean-up of its own, so the dot remains and code that reads the field must
  // expect it.
  EXPECT_EQ(p.CFOP, "5.102");
}

// One row of the table: the code as stored and the description expected for it.
struct CombCase {
  const char* tpComb;
  const char* descricao;
};

class CombDescricao : public ::testing::TestWithParam<CombCase> {};

TEST_P(CombDescricao, ComputedFromTpComb) {
  TveicProd v;
  // Only the code is set; the description is worked out from it on each call and has no field to
  // fill.
  v.tpComb = GetParam().tpComb;
  EXPECT_EQ(v.CombDescricao(), GetParam().descricao);
}

// "2" finds the same row as "02", so a single digit is padded before the search. Codes without a
// description, such as "19" and "XX", come back unchanged, and an empty code gives an empty text.
INSTANTIATE_TEST_SUITE_P(Table, CombDescricao,
                         ::testing::Values(CombCase{"02", "02 - GASOLINA"}, CombCase{"2", "02 - GASOLINA"},
                                           CombCase{"18", "18 - GASOLINA/ELETRICO"},
                                           CombCase{"19", "19"}, CombCase{"XX", "XX"},
                                           CombCase{"", ""}));

}  // namespace
}  // namespace fiscal::nfe
