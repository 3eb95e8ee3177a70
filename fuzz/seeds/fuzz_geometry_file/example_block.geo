[GEOMETRY DATA]
[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
      4  - Number of geometry points -
       1          0.000          0.000          0.000
       2        100.000          0.000          0.000
       3          0.000          5.000          0.000
       4        100.000          5.000          0.000
[END OF POINTS]

[CURVES]
   2 - Number of curves -
     1 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         1     2
     2 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         3     4
[END OF CURVES]

[BOUNDARIES]
   2 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         2
[END OF BOUNDARIES]

[USE PROBABILISTIC DEFAULTS BOUNDARIES]
   2 - Number of boundaries -
  1
  1
[END OF USE PROBABILISTIC DEFAULTS BOUNDARIES]

[STDV BOUNDARIES]
   2 - Number of boundaries -
   0.00000000000000E+0000
   0.00000000000000E+0000
[END OF STDV BOUNDARIES]

[DISTRIBUTION BOUNDARIES]
   2 - Number of boundaries -
  0
  0
[END OF DISTRIBUTION BOUNDARIES]

[PIEZO LINES]
   0 - Number of piezometric level lines -
[END OF PIEZO LINES]

[PHREATIC LINE]
   0 - Number of the piezometric level line acting as phreatic line -
[END OF PHREATIC LINE]

[WORLD CO-ORDINATES]
          0.000 - X world 1 -
          0.000 - Y world 1 -
          0.000 - X world 2 -
          0.000 - Y world 2 -
[END OF WORLD CO-ORDINATES]

[LAYERS]
   1 - Number of layers -
     1 - Layer number, next line is material of layer
       Sand
       0 - Piezometric level line at top of layer
       0 - Piezometric level line at bottom of layer
       1 - Boundarynumber at top of layer
       0 - Boundarynumber at bottom of layer
[END OF LAYERS]

[END OF GEOMETRY DATA]
