/*
 * Collects the registers of block C in a tree and turns them into lines. Callers fill the tree
 * through the New methods, each of which adds to the newest parent, so a parent has to be created
 * before its children. WriteAbertura and WriteEncerramento then put the lines out for code that
 * knows the block only as a TBlocoContrib. Four public function fields let a caller step in before
 * certain lines, and a small second class hands out those same fields without keeping a copy.
 */
#pragma once
// Block C of the EFD Contribuições file: per establishment (C010) the documents of goods
// with their items, the consolidations, fiscal-printer reductions, utility bills and
// SAT coupons. It can be written in pieces: each write puts out what was added since
// the last one and frees it, so a large month never sits whole in memory.
#include <functional>

#include "fiscal/sped/efdcontrib/blococ_registros.h"

namespace fiscal::sped::efdcontrib {

// Hooks called before each C481/C485/C491/C495 line: they may change the register and
// set flags that write a zero field empty (the flags stay set for the list's next lines).
using TWriteRegistroC481Event = std::function<void(TRegistroC481& AC481, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT,
                                                   bool& ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(TRegistroC485& AC485, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
using TWriteRegistroC491Event = std::function<void(TRegistroC491& AC491, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT,
                                                   bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(TRegistroC495& AC495, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

// The unique_ptr member makes the block non-copyable, so pass it by reference. The overrides of
// TBlocoContrib's virtual methods are how generic code opens, closes and counts it.
class TBloco_C : public TBlocoContrib {
 public:
  TBloco_C();

  // Dereferences c001_ without a test, as the New methods do too, so the C001 must exist before
  // any of them is called.
  TRegistroC001& RegistroC001() { return *c001_; }
  TRegistroC990& RegistroC990() { return c990_; }
  // Same object as RegistroC001(), seen through its TOpenBlocos base; a change made through one is
  // visible through the other.
  TOpenBlocos& Abertura() override { return *c001_; }

  // Each hook holds one function, so assigning a second replaces the first. An unset std::function
  // throws when called, which is why code that fires a hook has to test it first.
  TWriteRegistroC481Event OnBeforeWriteRegistroC481;
  TWriteRegistroC485Event OnBeforeWriteRegistroC485;
  TWriteRegistroC491Event OnBeforeWriteRegistroC491;
  TWriteRegistroC495Event OnBeforeWriteRegistroC495;
  // Second names of the same hooks (they too run before the line).
  TWriteRegistroC481Event& OnAfterWriteRegistroC481() { return OnBeforeWriteRegistroC481; }
  // Returns the field itself, so assigning here overwrites what was set under the other name.
  TWriteRegistroC485Event& OnAfterWriteRegistroC485() { return OnBeforeWriteRegistroC485; }
  TWriteRegistroC491Event& OnAfterWriteRegistroC491() { return OnBeforeWriteRegistroC491; }
  TWriteRegistroC495Event& OnAfterWriteRegistroC495() { return OnBeforeWriteRegistroC495; }

  // Adds nothing, unlike the other New methods: repeated calls give back the one existing C001.
  TRegistroC001& RegistroC001New() { return *c001_; }
  // Makes the new establishment the target of the document methods below. After C010 A, a C100,
  // C010 B and another C100, the first document belongs to A and the second to B.
  TRegistroC010& RegistroC010New() { return c001_->RegistroC010.New(); }
  // Goes to the last C010, so RegistroC010New must have been called before.
  TRegistroC100& RegistroC100New() { return C010().RegistroC100.New(); }
  TRegistroC180& RegistroC180New() { return C010().RegistroC180.New(); }
  TRegistroC190& RegistroC190New() { return C010().RegistroC190.New(); }
  TRegistroC380& RegistroC380New() { return C010().RegistroC380.New(); }
  TRegistroC395& RegistroC395New() { return C010().RegistroC395.New(); }
  TRegistroC400& RegistroC400New() { return C010().RegistroC400.New(); }
  TRegistroC490& RegistroC490New() { return C010().RegistroC490.New(); }
  TRegistroC500& RegistroC500New() { return C010().RegistroC500.New(); }
  TRegistroC600& RegistroC600New() { return C010().RegistroC600.New(); }
  TRegistroC800& RegistroC800New() { return C010().RegistroC800.New(); }
  TRegistroC860& RegistroC860New() { return C010().RegistroC860.New(); }
  // Goes to the last C100 of the last C010. Add a document's children before the next write,
  // because the written lists are freed and the document is then no longer there to receive them.
  TRegistroC110& RegistroC110New() { return C010().RegistroC100.Last().RegistroC110.New(); }
  TRegistroC111& RegistroC111New() { return C010().RegistroC100.Last().RegistroC111.New(); }
  TRegistroC120& RegistroC120New() { return C010().RegistroC100.Last().RegistroC120.New(); }
  TRegistroC170& RegistroC170New() { return C010().RegistroC100.Last().RegistroC170.New(); }
  TRegistroC175& RegistroC175New() { return C010().RegistroC100.Last().RegistroC175.New(); }
  TRegistroC181& RegistroC181New() { return C010().RegistroC180.Last().RegistroC181.New(); }
  TRegistroC185& RegistroC185New() { return C010().RegistroC180.Last().RegistroC185.New(); }
  TRegistroC188& RegistroC188New() { return C010().RegistroC180.Last().RegistroC188.New(); }
  TRegistroC191& RegistroC191New() { return C010().RegistroC190.Last().RegistroC191.New(); }
  TRegistroC195& RegistroC195New() { return C010().RegistroC190.Last().RegistroC195.New(); }
  TRegistroC198& RegistroC198New() { return C010().RegistroC190.Last().RegistroC198.New(); }
  TRegistroC199& RegistroC199New() { return C010().RegistroC190.Last().RegistroC199.New(); }
  TRegistroC381& RegistroC381New() { return C010().RegistroC380.Last().RegistroC381.New(); }
  TRegistroC385& RegistroC385New() { return C010().RegistroC380.Last().RegistroC385.New(); }
  TRegistroC396& RegistroC396New() { return C010().RegistroC395.Last().RegistroC396.New(); }
  TRegistroC405& RegistroC405New() { return C010().RegistroC400.Last().RegistroC405.New(); }
  // Hangs from the C400 itself, so it does not matter how many C405 records have been added since.
  TRegistroC489& RegistroC489New() { return C010().RegistroC400.Last().RegistroC489.New(); }
  // Goes down three levels: last C010, last C400, last C405. A new C400 starts with an empty C405
  // list, so it needs its own C405 before a C481 or C485 can follow.
  TRegistroC481& RegistroC481New() { return C010().RegistroC400.Last().RegistroC405.Last().RegistroC481.New(); }
  TRegistroC485& RegistroC485New() { return C010().RegistroC400.Last().RegistroC405.Last().RegistroC485.New(); }
  TRegistroC491& RegistroC491New() { return C010().RegistroC490.Last().RegistroC491.New(); }
  TRegistroC495& RegistroC495New() { return C010().RegistroC490.Last().RegistroC495.New(); }
  TRegistroC499& RegistroC499New() { return C010().RegistroC490.Last().RegistroC499.New(); }
  TRegistroC501& RegistroC501New() { return C010().RegistroC500.Last().RegistroC501.New(); }
  TRegistroC505& RegistroC505New() { return C010().RegistroC500.Last().RegistroC505.New(); }
  TRegistroC509& RegistroC509New() { return C010().RegistroC500.Last().RegistroC509.New(); }
  TRegistroC601& RegistroC601New() { return C010().RegistroC600.Last().RegistroC601.New(); }
  TRegistroC605& RegistroC605New() { return C010().RegistroC600.Last().RegistroC605.New(); }
  TRegistroC609& RegistroC609New() { return C010().RegistroC600.Last().RegistroC609.New(); }
  TRegistroC810& RegistroC810New() { return C010().RegistroC800.Last().RegistroC810.New(); }
  TRegistroC820& RegistroC820New() { return C010().RegistroC800.Last().RegistroC820.New(); }
  TRegistroC830& RegistroC830New() { return C010().RegistroC800.Last().RegistroC830.New(); }
  TRegistroC870& RegistroC870New() { return C010().RegistroC860.Last().RegistroC870.New(); }
  TRegistroC880& RegistroC880New() { return C010().RegistroC860.Last().RegistroC880.New(); }
  TRegistroC890& RegistroC890New() { return C010().RegistroC860.Last().RegistroC890.New(); }

  // Looked up by register code and not by list length, since a list no longer shows what was
  // written and freed.
  int RegistroC010Count() const { return RegistroCount("C010"); }
  int RegistroC100Count() const { return RegistroCount("C100"); }
  int RegistroC170Count() const { return RegistroCount("C170"); }
  int RegistroC800Count() const { return RegistroCount("C800"); }
  int RegistroC860Count() const { return RegistroCount("C860"); }

  // C001 (first call only) and every establishment, document and consolidation added
  // since the last call; the written lists are freed.
  void WriteRegistroC001();
  // Closes the block with its line total, so it belongs after the last WriteRegistroC001.
  void WriteRegistroC990();
  // Writes pending documents as well as the C001, so generic code may call it once per piece.
  void WriteAbertura() override { WriteRegistroC001(); }
  void WriteEncerramento() override { WriteRegistroC990(); }
  // A span does not own its elements: the array behind it has to outlive the call, so a local one
  // would not do.
  std::span<const std::string_view> CodigosContados() const override;

 protected:
  // C++ does not reach this override from the constructor or destructor of TBlocoContrib, because
  // the derived members do not exist at that time.
  void CriaRegistros() override;
  void LiberaRegistros() override;

 private:
  // Current establishment, looked up at each call, so no saved index has to follow when one is
  // added.
  TRegistroC010& C010() { return c001_->RegistroC010.Last(); }
  void WriteListas(TRegistroC010& c010);
  void WriteRegistroC100(TRegistroC010& c010);
  // Takes the document as const because items are only read here; they are destroyed together with
  // the C100 that owns them.
  void WriteRegistroC170(const TRegistroC100& c100);
  void WriteRegistroC175(const TRegistroC100& c100);
  void WriteRegistroC180(TRegistroC010& c010);
  void WriteRegistroC190(TRegistroC010& c010);
  void WriteRegistroC380(TRegistroC010& c010);
  void WriteRegistroC395(TRegistroC010& c010);
  void WriteRegistroC400(TRegistroC010& c010);
  // Takes a non-const C405 because the hook receives a modifiable C481 and may change it before
  // the line is formed.
  void WriteRegistroC481(TRegistroC405& c405);
  void WriteRegistroC485(TRegistroC405& c405);
  void WriteRegistroC490(TRegistroC010& c010);
  void WriteRegistroC491(TRegistroC490& c490);
  void WriteRegistroC495(TRegistroC490& c490);
  void WriteRegistroC500(TRegistroC010& c010);
  void WriteRegistroC600(TRegistroC010& c010);
  void WriteRegistroC800(TRegistroC010& c010);
  void WriteRegistroC860(TRegistroC010& c010);
  // The process registers share one struct, so the list's type cannot tell C188 from C198; reg
  // supplies the code to write.
  template <class L>
  void WriteProcessos(std::string_view reg, const L& lista);

  // CFOP held as text: digits only, written at four places.
  TCampoLinha Cfop(std::string_view s, std::string_view reg) const {
    // Serves registers whose CFOP is text, such as C170 and C810. C191, C195, C491 and C495 hold
    // it as an int, which cannot contain anything but a number.
    Numerico(s, reg, "CFOP", 0);
    return Z(s, 4);
  }

  // Sole owner of the tree. References given out by RegistroC001(), Abertura() and the New methods
  // dangle once this pointer is reset or replaced.
  std::unique_ptr<TRegistroC001> c001_;
  // Held by value outside the tree, so freeing the tree leaves it in place.
  TRegistroC990 c990_;
};

// The block C hooks as the component publishes them; they live in its Bloco_C.
class TEventsBloco_C {
 public:
  // Keeps a reference, so the block must outlive this object.
  explicit TEventsBloco_C(TBloco_C& bloco) : bloco_(bloco) {}
  const char* Name() const { return "EventsBloco_C"; }
  // Gives a reference to the block's own field: an assignment through it takes effect in the block
  // at once.
  TWriteRegistroC481Event& OnBeforeWriteRegistroC481() { return bloco_.OnBeforeWriteRegistroC481; }
  TWriteRegistroC485Event& OnBeforeWriteRegistroC485() { return bloco_.OnBeforeWriteRegistroC485; }
  TWriteRegistroC491Event& OnBeforeWriteRegistroC491() { return bloco_.OnBeforeWriteRegistroC491; }
  TWriteRegistroC495Event& OnBeforeWriteRegistroC495() { return bloco_.OnBeforeWriteRegistroC495; }

 private:
  // A reference member cannot be pointed at another block later, and it rules out copy assignment.
  TBloco_C& bloco_;
};

}  // namespace fiscal::sped::efdcontrib
