# The repository's files of each fuzz target's kind (examples, shipped files, test
# fixtures): the seeds each target starts from. Sourced by scripts/fuzz.sh and
# scripts/fuzz-coverage.sh from the top of the source tree.
fuzz_targets=(fuzz_project fuzz_calc fuzz_settings fuzz_fluid fuzz_roughness fuzz_pipes
              fuzz_zeta fuzz_plausibility fuzz_valve fuzz_fbh fuzz_sizing)

seeds_of() {
  case "$1" in
    fuzz_project | fuzz_calc) ls examples/*.kx; find tests -name '*.kx' ;;
    fuzz_settings) echo data/Userp.txt; find tests -name 'Userp*.txt' ;;
    fuzz_fluid) echo data/Fluid.txt; find tests -name 'Fluid*.txt' ;;
    fuzz_roughness) echo data/Rauigkeit.txt; find tests -name 'Rauigkeit*.txt' ;;
    fuzz_pipes) echo data/a_Rohre.hlp; find tests -name 'a_Rohre*.hlp' ;;
    fuzz_zeta) echo data/a_Zeta.hlp; find tests -name 'a_Zeta*.hlp' ;;
    fuzz_plausibility) echo data/Plausibilitaet.txt; find tests -name 'Plausibilitaet*.txt' ;;
    fuzz_valve) ls examples/V-*.txt; find tests -name 'V-*.txt' ;;
    fuzz_fbh) ls examples/*.df; find tests -name '*.df' ;;
    fuzz_sizing) find tests -name 'Dimensionierung*.txt' ;;
    *) echo "unknown fuzz target $1" >&2; return 64 ;;
  esac
}

# Copies the seeds of target $1 into the fresh folder $2.
make_seeds() {
  rm -rf "$2"
  mkdir -p "$2"
  local f
  for f in $(seeds_of "$1"); do cp "$f" "$2/"; done
}
