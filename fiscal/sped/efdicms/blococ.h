/*
 * Collects the records of the block in one tree rooted at c001_ and turns that tree into the lines
 * of the file. The tree is built from the top down: a New method appends to the list of the most
 * recently added parent, so the order of the calls alone decides which document, item or coupon a
 * child belongs to. For output, the Write methods walk the same tree, adding the line of a record
 * before the lines of its children. Handlers in Events are passed along with the lines, and Checks
 * holds a hook for C100. Once a top-level list has been written and cleared, a new parent is
 * needed before children can be added again.
 */
#pragma once
// Block C of the EFD ICMS/IPI file: goods documents (C100 and children), consumer-sale
// and fiscal-printer registers (C300 to C495), utility bills and electronic coupons
// (C500 to C897). The block may be written in parts: each write frees the top-level
// records it wrote, and C001 is written once per file.
#include <functional>
#include <memory>

#include "fiscal/sped/efdicms/bloco.h"
#include "fiscal/sped/efdicms/blococ_registros.h"

namespace fiscal::sped::efdicms {

// Application callbacks, one RegistroEvents set per register. Writers hand OnBefore and OnAfter to
// AddEvento around the loop over a list, and OnWrite to AddLinha with the line of each record. For
// a C100 with two C120 records that gives OnBefore, two lines with OnWrite, then OnAfter. C465 and
// C470 follow the same pattern, once per parent coupon.
struct TEventsBloco_C {
  RegistroEvents RegistroC111, RegistroC120, RegistroC170, RegistroC460, RegistroC465, RegistroC470, RegistroC510;
};

using TCheckRegistroC100Event = std::function<void(TRegistroC100& aRegistro, bool& aAbortar)>;

// A handler set here receives the C100 by non-const reference, so it can change the record, and it
// reports back through the aAbortar reference. A hook that was not set is an empty std::function,
// and calling one throws std::bad_function_call, so it has to be tested before the call.
struct TChecksBloco_C {
  TCheckRegistroC100Event OnCheckRegistroC100;
};

class TBloco_C : public TBlocoEFD {
 public:
  TBloco_C();

  TEventsBloco_C Events;
  TChecksBloco_C Checks;

  TRegistroC001& RegistroC001() { return *c001_; }
  // Returns the same record as RegistroC001 and creates nothing. That single C001 is the root all
  // the lists hang from, so calling this twice neither discards nor duplicates records.
  TRegistroC001& RegistroC001New() { return *c001_; }

  // C100 tree: children hang under the last C100 (and its last child of the level above).
  TRegistroC100& RegistroC100New() { return c001_->RegistroC100.New(); }
  // Call RegistroC100New first. With two C100 records in the list, the new C101 goes to the
  // second; the first can no longer receive children through these methods.
  TRegistroC101& RegistroC101New() { return C100().RegistroC101.New(); }
  TRegistroC105& RegistroC105New();
  TRegistroC110& RegistroC110New();
  // C111 to C116 sit two levels down: the last C100, then the last C110 inside it. The current
  // C100 needs a C110 of its own, as one added to an earlier document is not considered.
  TRegistroC111& RegistroC111New() { return C100().RegistroC110.Last().RegistroC111.New(); }
  TRegistroC112& RegistroC112New() { return C100().RegistroC110.Last().RegistroC112.New(); }
  TRegistroC113& RegistroC113New() { return C100().RegistroC110.Last().RegistroC113.New(); }
  TRegistroC114& RegistroC114New() { return C100().RegistroC110.Last().RegistroC114.New(); }
  TRegistroC115& RegistroC115New() { return C100().RegistroC110.Last().RegistroC115.New(); }
  TRegistroC116& RegistroC116New() { return C100().RegistroC110.Last().RegistroC116.New(); }
  TRegistroC120& RegistroC120New() { return C100().RegistroC120.New(); }
  TRegistroC130& RegistroC130New() { return C100().RegistroC130.New(); }
  TRegistroC140& RegistroC140New() { return C100().RegistroC140.New(); }
  // The instalment goes to the latest C140 of the current document, so add all the instalments of
  // one bill before starting the next.
  TRegistroC141& RegistroC141New() { return C100().RegistroC140.Last().RegistroC141.New(); }
  TRegistroC160& RegistroC160New() { return C100().RegistroC160.New(); }
  TRegistroC165& RegistroC165New() { return C100().RegistroC165.New(); }
  TRegistroC170& RegistroC170New() { return C100().RegistroC170.New(); }
  // C171 to C181 complement an item and hang under the last C170 of the last C100. Adding item 1,
  // item 2 and then a C171 puts the C171 under item 2.
  TRegistroC171& RegistroC171New() { return C170().RegistroC171.New(); }
  TRegistroC172& RegistroC172New() { return C170().RegistroC172.New(); }
  TRegistroC173& RegistroC173New() { return C170().RegistroC173.New(); }
  TRegistroC174& RegistroC174New() { return C170().RegistroC174.New(); }
  TRegistroC175& RegistroC175New() { return C170().RegistroC175.New(); }
  TRegistroC176& RegistroC176New() { return C170().RegistroC176.New(); }
  TRegistroC177& RegistroC177New() { return C170().RegistroC177.New(); }
  TRegistroC178& RegistroC178New() { return C170().RegistroC178.New(); }
  TRegistroC179& RegistroC179New() { return C170().RegistroC179.New(); }
  TRegistroC180& RegistroC180New() { return C170().RegistroC180.New(); }
  TRegistroC181& RegistroC181New() { return C170().RegistroC181.New(); }
  // C185, C186 and C190 return to the document level: they attach to the C100 itself, whether or
  // not it has C170 items.
  TRegistroC185& RegistroC185New() { return C100().RegistroC185.New(); }
  TRegistroC186& RegistroC186New() { return C100().RegistroC186.New(); }
  TRegistroC190& RegistroC190New() { return C100().RegistroC190.New(); }
  TRegistroC191& RegistroC191New() { return C100().RegistroC190.Last().RegistroC191.New(); }
  TRegistroC195& RegistroC195New() { return C100().RegistroC195.New(); }
  TRegistroC197& RegistroC197New() { return C100().RegistroC195.Last().RegistroC197.New(); }

  // C300 to C495.
  TRegistroC300& RegistroC300New() { return c001_->RegistroC300.New(); }
  // C310 to C330 are defined in blococ_consumidor.cpp, where each missing ancestor is detected and
  // reported with an exception that names it.
  TRegistroC310& RegistroC310New();
  TRegistroC320& RegistroC320New();
  TRegistroC321& RegistroC321New();
  TRegistroC330& RegistroC330New();
  TRegistroC350& RegistroC350New() { return c001_->RegistroC350.New(); }
  TRegistroC370& RegistroC370New() { return c001_->RegistroC350.Last().RegistroC370.New(); }
  // Each Last() is resolved at the moment of the call, so starting a new C350 or C370 redirects
  // the C380 records that follow.
  TRegistroC380& RegistroC380New() { return c001_->RegistroC350.Last().RegistroC370.Last().RegistroC380.New(); }
  TRegistroC390& RegistroC390New() { return c001_->RegistroC350.Last().RegistroC390.New(); }
  TRegistroC400& RegistroC400New() { return c001_->RegistroC400.New(); }
  TRegistroC405& RegistroC405New() { return c001_->RegistroC400.Last().RegistroC405.New(); }
  // C410, C420, C460 and C490 are siblings under the last C405. Each has its own list, so they may
  // be added in any order among themselves; WriteRegistroC405 fixes their order in the file.
  TRegistroC410& RegistroC410New() { return C405().RegistroC410.New(); }
  TRegistroC420& RegistroC420New() { return C405().RegistroC420.New(); }
  TRegistroC425& RegistroC425New() { return C405().RegistroC420.Last().RegistroC425.New(); }
  // Four ancestors have to be in place here: C400, C405, C420 and C425, and the newest one at each
  // level is taken.
  TRegistroC430& RegistroC430New() { return C405().RegistroC420.Last().RegistroC425.Last().RegistroC430.New(); }
  TRegistroC460& RegistroC460New() { return C405().RegistroC460.New(); }
  TRegistroC465& RegistroC465New() { return C405().RegistroC460.Last().RegistroC465.New(); }
  TRegistroC470& registroC470New() { return C405().RegistroC460.Last().RegistroC470.New(); }
  TRegistroC480& registroC480New() { return C405().RegistroC460.Last().RegistroC470.Last().RegistroC480.New(); }
  TRegistroC490& RegistroC490New() { return C405().RegistroC490.New(); }
  TRegistroC495& RegistroC495New() { return c001_->RegistroC495.New(); }

  // C500 to C897.
  TRegistroC500& RegistroC500New() { return c001_->RegistroC500.New(); }
  TRegistroC510& RegistroC510New() { return c001_->RegistroC500.Last().RegistroC510.New(); }
  TRegistroC590& RegistroC590New() { return c001_->RegistroC500.Last().RegistroC590.New(); }
  // C590 with C591 and C595 with C597 are separate branches of one C500, so adding to one branch
  // does not move the current parent of the other.
  TRegistroC591& RegistroC591New() { return c001_->RegistroC500.Last().RegistroC590.Last().RegistroC591.New(); }
  TRegistroC595& RegistroC595New() { return c001_->RegistroC500.Last().RegistroC595.New(); }
  TRegistroC597& RegistroC597New() { return c001_->RegistroC500.Last().RegistroC595.Last().RegistroC597.New(); }
  TRegistroC600& RegistroC600New() { return c001_->RegistroC600.New(); }
  TRegistroC601& RegistroC601New() { return c001_->RegistroC600.Last().RegistroC601.New(); }
  TRegistroC610& RegistroC610New() { return c001_->RegistroC600.Last().RegistroC610.New(); }
  TRegistroC690& RegistroC690New() { return c001_->RegistroC600.Last().RegistroC690.New(); }
  TRegistroC700& RegistroC700New() { return c001_->RegistroC700.New(); }
  TRegistroC790& RegistroC790New() { return c001_->RegistroC700.Last().RegistroC790.New(); }
  TRegistroC791& registroC791New() { return c001_->RegistroC700.Last().RegistroC790.Last().RegistroC791.New(); }
  TRegistroC800& RegistroC800New() { return c001_->RegistroC800.New(); }
  TRegistroC810& RegistroC810New() { return c001_->RegistroC800.Last().RegistroC810.New(); }
  TRegistroC850& RegistroC850New() { return c001_->RegistroC800.Last().RegistroC850.New(); }
  TRegistroC855& RegistroC855New() { return c001_->RegistroC800.Last().RegistroC855.New(); }
  // Needs a C855 in the current C800. The C860 tree has the same shape with C895 and C897, but it
  // is independent: adding a C860 does not change which C800 is current.
  TRegistroC857& RegistroC857New() { return c001_->RegistroC800.Last().RegistroC855.Last().RegistroC857.New(); }
  TRegistroC860& RegistroC860New() { return c001_->RegistroC860.New(); }
  TRegistroC890& RegistroC890New() { return c001_->RegistroC860.Last().RegistroC890.New(); }
  TRegistroC895& RegistroC895New() { return c001_->RegistroC860.Last().RegistroC895.New(); }
  TRegistroC897& RegistroC897New() { return c001_->RegistroC860.Last().RegistroC895.Last().RegistroC897.New(); }

  // Gives the base class the C001 through its TOpenBlocos interface. The reference is valid only
  // while the object held by c001_ lives.
  TOpenBlocos& Abertura() override { return *c001_; }
  // Neither the span nor the string_view elements own their data, so the sequence returned must
  // refer to storage that outlives the call, such as a static table.
  std::span<const std::string_view> OrdemRegistros() const override;

 protected:
  void CriaRegistros() override;
  void LiberaRegistros() override;
  // Since this can run more than once per file, the writer of a top-level list such as C300 ends
  // with Clear(); without it the next run would emit the same records again.
  void WriteRegistros() override;

  // Items of one document; virtual so that a block of another file may write them its way.
  virtual void WriteRegistroC170(TRegistroC100& c100);

  // C100 tree (blococ.cpp, blococ_complementos.cpp, blococ_itens.cpp).
  void WriteRegistroC100();
  void WriteFilhosC100(TRegistroC100& c100);
  // Writers of child registers get their parent from the loop of the caller. They must not use
  // C100() or C170() instead, because those give the newest record and not the one being written.
  void WriteRegistroC101(TRegistroC100& c100);
  void WriteRegistroC105(TRegistroC100& c100);
  void WriteRegistroC110(TRegistroC100& c100);
  void WriteRegistroC111(TRegistroC110& c110);
  void WriteRegistroC112(TRegistroC110& c110);
  void WriteRegistroC113(TRegistroC110& c110);
  void WriteRegistroC114(TRegistroC110& c110);
  void WriteRegistroC115(TRegistroC110& c110);
  void WriteRegistroC116(TRegistroC110& c110);
  void WriteRegistroC120(TRegistroC100& c100);
  void WriteRegistroC130(TRegistroC100& c100);
  void WriteRegistroC140(TRegistroC100& c100);
  void WriteRegistroC141(TRegistroC140& c140);
  void WriteRegistroC160(TRegistroC100& c100);
  void WriteRegistroC165(TRegistroC100& c100);
  void WriteComplementosC170(TRegistroC100& c100, TRegistroC170& c170);
  void WriteRegistroC171(TRegistroC170& c170);
  void WriteRegistroC172(TRegistroC170& c170);
  void WriteRegistroC173(TRegistroC170& c170);
  void WriteRegistroC174(TRegistroC170& c170);
  void WriteRegistroC175(TRegistroC170& c170);
  void WriteRegistroC176(TRegistroC170& c170);
  void WriteRegistroC177(TRegistroC170& c170);
  void WriteRegistroC178(TRegistroC170& c170);
  void WriteRegistroC179(TRegistroC170& c170);
  // C180 and C181 receive the document as well as the item, unlike C171 to C179, which see only
  // the item.
  void WriteRegistroC180(TRegistroC100& c100, TRegistroC170& c170);
  void WriteRegistroC181(TRegistroC100& c100, TRegistroC170& c170);
  void WriteRegistroC185(TRegistroC100& c100);
  void WriteRegistroC186(TRegistroC100& c100);
  void WriteRegistroC190(TRegistroC100& c100);
  void WriteRegistroC191(TRegistroC190& c190);
  void WriteRegistroC195(TRegistroC100& c100);
  void WriteRegistroC197(TRegistroC195& c195);

  // C300 to C495 (blococ_consumidor.cpp).
  void WriteRegistroC300();
  void WriteRegistroC310(TRegistroC300& c300);
  void WriteRegistroC320(TRegistroC300& c300);
  void WriteRegistroC321(TRegistroC320& c320);
  void WriteRegistroC330(TRegistroC321& c321);
  void WriteRegistroC350();
  void WriteRegistroC370(TRegistroC350& c350);
  void WriteRegistroC380(TRegistroC370& c370);
  void WriteRegistroC390(TRegistroC350& c350);
  void WriteRegistroC400();
  void WriteRegistroC405(TRegistroC400& c400);
  void WriteRegistroC410(TRegistroC405& c405);
  void WriteRegistroC420(TRegistroC405& c405);
  void WriteRegistroC425(TRegistroC420& c420);
  void WriteRegistroC430(TRegistroC425& c425);
  void WriteRegistroC460(TRegistroC405& c405);
  void WriteRegistroC465(TRegistroC460& c460);
  void WriteRegistroC470(TRegistroC460& c460);
  void WriteRegistroC480(TRegistroC470& c470);
  void WriteRegistroC490(TRegistroC405& c405);
  void WriteRegistroC495();
  // The fields shared by C330, C380, C430 and C480.
  std::string CamposRestituicaoST(const TRegistroC330& r) const;

  // C500 to C897 (blococ_utilidades.cpp).
  void WriteRegistroC500();
  void WriteRegistroC510(TRegistroC500& c500);
  void WriteRegistroC590(TRegistroC500& c500);
  void WriteRegistroC591(TRegistroC590& c590);
  void WriteRegistroC595(TRegistroC500& c500);
  void WriteRegistroC597(TRegistroC595& c595);
  void WriteRegistroC600();
  void WriteRegistroC601(TRegistroC600& c600);
  void WriteRegistroC610(TRegistroC600& c600);
  void WriteRegistroC690(TRegistroC600& c600);
  void WriteRegistroC700();
  void WriteRegistroC790(TRegistroC700& c700);
  void WriteRegistroC791(TRegistroC790& c790);
  void WriteRegistroC800();
  void WriteRegistroC810(TRegistroC800& c800);
  void WriteRegistroC815(TRegistroC810& c810);
  void WriteRegistroC850(TRegistroC800& c800);
  void WriteRegistroC855(TRegistroC800& c800);
  void WriteRegistroC857(TRegistroC855& c855);
  void WriteRegistroC860();
  void WriteRegistroC870(TRegistroC860& c860);
  void WriteRegistroC880(TRegistroC870& c870);
  void WriteRegistroC890(TRegistroC860& c860);
  void WriteRegistroC895(TRegistroC860& c860);
  void WriteRegistroC897(TRegistroC895& c895);
  std::string CamposC815(const TRegistroC815& r) const;
  std::string CamposC857(const TRegistroC857& r) const;

  // Once per non-empty list: the "not in this profile" messages.
  void CheckPerfil(bool listaComRegistros, TOrviIndPerfil perfil, std::string_view msg);

 private:
  // The current document for the New methods; at least one C100 must have been added since the
  // list was last cleared. A const method can still return a modifiable record because the
  // constness of a unique_ptr does not extend to the object it points to.
  TRegistroC100& C100() const { return c001_->RegistroC100.Last(); }
  TRegistroC170& C170() const { return C100().RegistroC170.Last(); }
  // The current Z reduction, found through the last C400. A C400 just added has no C405 yet, so
  // RegistroC405New has to come before anything that uses this.
  TRegistroC405& C405() const { return c001_->RegistroC400.Last().RegistroC405.Last(); }

  // Sole owner of the tree. The New methods return references into it, so callers must not keep
  // them beyond the write that clears the list or beyond the life of this object.
  std::unique_ptr<TRegistroC001> c001_;
};

}  // namespace fiscal::sped::efdicms
